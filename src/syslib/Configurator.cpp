/*
 * Keeps settings in a DynamicObject of its own and writes them as text through the serializer that
 * config() supplies.
 */
#include "syslib/Configurator.h"

#include "runtime/core/Error.h"
#include "syslib/Serializer.h"
#include "syslib/SystemConfigurator.h"

namespace syslib {

Configurator::Configurator(const runtime::Value& config)
    : _config(runtime::make<runtime::DynamicObject>()) {
  load(config);
}

void Configurator::load(const runtime::Value& config) {
  // Entries are merged: names already present are overwritten and others stay. A value that is not
  // a DynamicObject changes nothing.
  if (auto* o = config.as<runtime::DynamicObject>())
    for (const auto& [name, value] : o->entries()) _config->set(name, value);
}

std::string Configurator::toString() const {
  // The cast is needed because toSource is not const.
  return const_cast<Configurator*>(this)->toSource(0);
}

std::string Configurator::toSource(int indent) {
  Serializer* serializer = config().serializer();
  if (!serializer) runtime::throwNullReference();
  // The shared serializer is back at its own level afterwards.
  int level = serializer->prettyIndent();
  serializer->setPrettyIndent(indent);
  try {
    std::string text = serializer->serialize(runtime::Value(_config));
    serializer->setPrettyIndent(level);
    return text;
  } catch (...) {
    // Restored on failure too, or later users of the serializer would inherit this indent.
    serializer->setPrettyIndent(level);
    throw;
  }
}

RUNTIME_DEFINE_CLASS(Configurator, "system::Configurator",
                     c.base<runtime::Object>().implements<Serializable>().factory<runtime::Value>())

}  // namespace syslib
