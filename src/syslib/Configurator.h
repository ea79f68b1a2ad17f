#pragma once

#include "runtime/core/DynamicObject.h"
#include "syslib/Serializable.h"

namespace syslib {

// Base of the library's settings objects: settings by name in one plain object.
class Configurator : public runtime::Object, public virtual Serializable {
  RUNTIME_CLASS
 public:
  explicit Configurator(const runtime::Value& config = runtime::null);

  // Copies every member of `config` in, replacing those of the same name; null changes nothing.
  void load(const runtime::Value& config);
  std::string toString() const override;
  std::string toSource(int indent = 0) override;

 protected:
  runtime::Ref<runtime::DynamicObject> _config;
};

}  // namespace syslib
