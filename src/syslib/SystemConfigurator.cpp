/*
 * Holds the library-wide settings object, built on the first call to config and shared by all
 * later callers, and reads its serializer entry back with a type check.
 */
#include "syslib/SystemConfigurator.h"

#include <typeinfo>

#include "syslib/serializers/esl/EslSerializer.h"

namespace syslib {

Serializer* SystemConfigurator::serializer() const {
  runtime::Value v = _config->get("serializer");
  if (v.isNullish()) return nullptr;
  auto* s = v.as<Serializer>();
  // setSerializer stores its value unchecked, so a value of the wrong type only shows up here, on
  // reading.
  if (!s) runtime::throwCoercionError(v, typeid(Serializer));
  return s;
}

SystemConfigurator& config() {
  static runtime::Ref<SystemConfigurator> shared =
      runtime::make<SystemConfigurator>(runtime::Value(runtime::vars(
          {{"verbose", false}, {"serializer", runtime::Value(&serializers::esl::esl())}})));
  return *shared;
}

RUNTIME_DEFINE_CLASS(SystemConfigurator, "system::SystemConfigurator",
                     c.base<Configurator>().factory<runtime::Value>().accessor(
                         "verbose", &SystemConfigurator::verbose, &SystemConfigurator::setVerbose))

}  // namespace syslib
