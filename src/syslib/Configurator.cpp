#include "syslib/Configurator.h"

#include "syslib/SourceText.h"

namespace syslib {

Configurator::Configurator(const runtime::Value& config)
    : _config(runtime::make<runtime::DynamicObject>()) {
  load(config);
}

void Configurator::load(const runtime::Value& config) {
  if (auto* o = config.as<runtime::DynamicObject>())
    for (const auto& [name, value] : o->entries()) _config->set(name, value);
}

std::string Configurator::toString() const {
  return SourceText::ofObject(*_config);
}

std::string Configurator::toSource(int) {
  return SourceText::ofObject(*_config);
}

RUNTIME_DEFINE_CLASS(Configurator, "system::Configurator",
                     c.base<runtime::Object>().implements<Serializable>().factory<runtime::Value>())

}  // namespace syslib
