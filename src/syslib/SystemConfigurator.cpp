#include "syslib/SystemConfigurator.h"

namespace syslib {

SystemConfigurator& config() {
  static runtime::Ref<SystemConfigurator> shared =
      runtime::make<SystemConfigurator>(runtime::Value(runtime::vars({{"verbose", false}})));
  return *shared;
}

RUNTIME_DEFINE_CLASS(SystemConfigurator, "system::SystemConfigurator",
                     c.base<Configurator>().factory<runtime::Value>().accessor(
                         "verbose", &SystemConfigurator::verbose, &SystemConfigurator::setVerbose))

}  // namespace syslib
