#pragma once

#include "syslib/Serializable.h"

namespace syslib {

// Base of the library's enumerations: a named integer whose source text is its class path and name.
class Enum : public runtime::Object, public virtual Serializable {
  RUNTIME_CLASS
 public:
  explicit Enum(int value = 0, std::string name = "") : _value(value), _name(std::move(name)) {}

  std::string toSource(int indent = 0) override;
  runtime::Value valueOf() const override { return _value; }
  std::string toString() const override { return _name; }
  int value() const { return _value; }

 protected:
  const int _value;
  const std::string _name;
};

}  // namespace syslib
