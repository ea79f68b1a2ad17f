/*
 * Holds the esl settings as named entries of one shared configuration object and edits the list of
 * paths that text being read may use. config() builds that object with its defaults on first use
 * and returns the same one afterwards, so a change reaches every later user. Compression is the
 * one setting whose change also acts outside the object, on the shared serializer.
 */
#include "syslib/serializers/esl/EslConfigurator.h"

#include "runtime/core/Error.h"
#include "syslib/serializers/esl/EslSerializer.h"

namespace syslib::serializers::esl {

using runtime::Value;

// The serializer reads its own pretty printing flag, so both places are written here; setting only
// the entry would leave the layout flag as it was.
void EslConfigurator::setCompress(bool value) {
  _config->set("compress", value);
  esl().setPrettyPrinting(!value);
}

runtime::Ref<runtime::Array> EslConfigurator::authorized() const {
  return runtime::fromValue<runtime::Ref<runtime::Array>>(_config->get("authorized"));
}

// A path already listed is skipped, so repeated calls do not grow the list. Without an array this
// raises even when `paths` is empty.
void EslConfigurator::addAuthorized(std::span<const Value> paths) {
  auto* list = getAuthorizedList();
  if (!list)
    runtime::raise(toString() +
                   " addAuthorized failed with a null 'authorized' Array to configurate the esl "
                   "parser.");
  for (const Value& path : paths)
    if (list->indexOf(path) == -1) list->push(path);
}

// Only the first match of each path goes, so a list assigned with duplicates keeps the others. An
// empty request returns before the list is looked up and succeeds even without an array.
void EslConfigurator::removeAuthorized(std::span<const Value> paths) {
  if (paths.empty()) return;
  auto* list = getAuthorizedList();
  if (!list) runtime::throwNullReference();
  for (const Value& path : paths) {
    int at = list->indexOf(path);
    if (at != -1) list->splice(at, 1);
  }
}

EslConfigurator& config() {
  static runtime::Ref<EslConfigurator> shared = runtime::make<EslConfigurator>(Value(runtime::vars({
      {"compress", true},
      {"copyObjectByValue", false},
      {"strictMode", true},
      {"undefineable", runtime::undefined},
      {"verbose", false},
      {"security", true},
      {"authorized", runtime::make<runtime::Array>(std::initializer_list<Value>{
                         "Array.*", "Boolean", "Date", "Error", "Math.*", "Number.*", "Object",
                         "String", "Infinity"})},
      {"allowFunctionCall", true},
      {"autoAddScopePath", false},
      {"arrayIndexAsBracket", false},
  })));
  return *shared;
}

RUNTIME_DEFINE_CLASS(
    EslConfigurator, "system.serializers.esl::EslConfigurator",
    c.base<Configurator>()
        .factory<Value>()
        .accessor("security", &EslConfigurator::security, &EslConfigurator::setSecurity)
        .accessor("compress", &EslConfigurator::compress, &EslConfigurator::setCompress)
        .accessor("copyObjectByValue", &EslConfigurator::copyObjectByValue,
                  &EslConfigurator::setCopyObjectByValue)
        .accessor("autoAddScopePath", &EslConfigurator::autoAddScopePath,
                  &EslConfigurator::setAutoAddScopePath)
        .accessor("verbose", &EslConfigurator::verbose, &EslConfigurator::setVerbose)
        .accessor("undefineable", &EslConfigurator::undefineable, &EslConfigurator::setUndefineable)
        .accessor("authorized", &EslConfigurator::authorized, &EslConfigurator::setAuthorized)
        .accessor("strictMode", &EslConfigurator::strictMode, &EslConfigurator::setStrictMode)
        .accessor("arrayIndexAsBracket", &EslConfigurator::arrayIndexAsBracket,
                  &EslConfigurator::setArrayIndexAsBracket)
        .accessor("allowFunctionCall", &EslConfigurator::allowFunctionCall,
                  &EslConfigurator::setAllowFunctionCall))

}  // namespace syslib::serializers::esl
