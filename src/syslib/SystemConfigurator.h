#pragma once

#include "syslib/Configurator.h"
#include "syslib/Serializer.h"

namespace syslib {

// The library's own settings.
class SystemConfigurator : public Configurator {
  RUNTIME_CLASS
 public:
  explicit SystemConfigurator(const runtime::Value& config = runtime::null)
      : Configurator(config) {}

  // The serializer every configurator writes itself with; null when unset.
  Serializer* serializer() const;
  void setSerializer(const runtime::Value& value) { _config->set("serializer", value); }
  bool verbose() const { return _config->get("verbose").toBoolean(); }
  void setVerbose(bool value) { _config->set("verbose", value); }
};

// The package variable `system::config`: not verbose, written by the esl serializer.
SystemConfigurator& config();

}  // namespace syslib
