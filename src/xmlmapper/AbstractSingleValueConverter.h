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
  // Logs that a text is no value of `kind` and reads as `given`: a bad setting must not stop
  // the reader, and the log tells the developer which one it was.
  static void warnBadText(const std::string& str, const std::string& kind,
                          const std::string& given);
};

}  // namespace xmlmapper
