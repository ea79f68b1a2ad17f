#pragma once

#include "syslib/Configurator.h"

namespace syslib::reflection {

// Settings of the class descriptions; only normalizePath is read.
class ReflectionConfigurator : public Configurator {
  RUNTIME_CLASS
 public:
  explicit ReflectionConfigurator(const runtime::Value& config = runtime::null)
      : Configurator(config) {}

  bool normalizePath() const { return _config->get("normalizePath").toBoolean(); }
  void setNormalizePath(bool value) { _config->set("normalizePath", value); }
};

// The package's configuration: normalizePath true, useTraitInfo true, usePrototypeInfo false.
ReflectionConfigurator& config();

}  // namespace syslib::reflection
