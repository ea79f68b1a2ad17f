#pragma once

#include <string>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/DynamicObject.h"

namespace syslib::serializers::esl {

// A built-in namespace of constants and functions (Math, Number) that text can read but never
// change.
class GlobalObject : public runtime::Object {
  RUNTIME_CLASS
 public:
  GlobalObject(std::string name, std::initializer_list<runtime::DynamicObject::Entry> members);

  const std::string& name() const { return _name; }
  runtime::Value getProperty(std::string_view name) override { return _members.get(name); }
  // Refused: the built-ins are shared by every reader.
  void setProperty(std::string_view name, const runtime::Value& value) override;
  bool hasProperty(std::string_view name) const override { return _members.has(name); }
  bool deleteProperty(std::string_view name) override;
  std::string toString() const override { return "[object " + _name + "]"; }

 private:
  std::string _name;
  runtime::DynamicObject _members;
};

}  // namespace syslib::serializers::esl
