#pragma once

#include <optional>
#include <string>

#include "runtime/core/ClassInfo.h"

namespace xmlmapper {

// A named text attached to a class (no holder) or to one of its fields.
class Annotation : public runtime::Object {
  RUNTIME_CLASS
 public:
  Annotation(std::optional<std::string> holder, std::string name, std::string value)
      : m_name(std::move(name)), m_holder(std::move(holder)), m_value(std::move(value)) {}

  const std::string& value() const { return m_value; }
  void setValue(std::string v) { m_value = std::move(v); }
  const std::string& name() const { return m_name; }
  void setName(std::string n) { m_name = std::move(n); }
  const std::optional<std::string>& holder() const { return m_holder; }
  void setHolder(std::optional<std::string> h) { m_holder = std::move(h); }

 private:
  std::string m_name;
  std::optional<std::string> m_holder;
  std::string m_value;
};

}  // namespace xmlmapper
