/*
 * Creates the reflection settings on first use and registers their class with a readable and
 * writable normalizePath.
 */
#include "syslib/reflection/ReflectionConfigurator.h"

namespace syslib::reflection {

// Callers share one object by reference, so a change to normalizePath affects the names that
// existing class descriptions return afterwards.
ReflectionConfigurator& config() {
  static runtime::Ref<ReflectionConfigurator> shared =
      runtime::make<ReflectionConfigurator>(runtime::Value(runtime::vars(
          {{"normalizePath", true}, {"useTraitInfo", true}, {"usePrototypeInfo", false}})));
  return *shared;
}

RUNTIME_DEFINE_CLASS(ReflectionConfigurator, "system.reflection::ReflectionConfigurator",
                     c.base<Configurator>().factory<runtime::Value>().accessor(
                         "normalizePath", &ReflectionConfigurator::normalizePath,
                         &ReflectionConfigurator::setNormalizePath))

}  // namespace syslib::reflection
