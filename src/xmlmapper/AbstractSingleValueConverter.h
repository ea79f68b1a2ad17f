#pragma once

#include "xmlmapper/ISingleValueConverter.h"

namespace xmlmapper {

// Converts no type; the text of a value is its own text conversion.
class AbstractSingleValueConverter : public runtime::Object, public ISingleValueConverter {
  RUNTIME_CLASS
 public:
  bool canConvert(Class) override { return false; }
  std::optional<std::string> toString(const runtime::Value& obj) override;
  runtime::Value fromString(const std::string&) override { return runtime::null; }
  // runtime::Object's own text form stays reachable beside the converter's.
  using runtime::Object::toString;

 protected:
  // Raises the converter's error for a text that is no value of `kind`.
  [[noreturn]] static void badText(const std::string& str, const std::string& kind);
};

}  // namespace xmlmapper
