#pragma once

#include "syslib/Configurator.h"

namespace syslib {

// The library's own settings.
class SystemConfigurator : public Configurator {
  RUNTIME_CLASS
 public:
  explicit SystemConfigurator(const runtime::Value& config = runtime::null)
      : Configurator(config) {}

  bool verbose() const { return _config->get("verbose").toBoolean(); }
  void setVerbose(bool value) { _config->set("verbose", value); }
};

// The package variable `system::config`.
SystemConfigurator& config();

}  // namespace syslib
