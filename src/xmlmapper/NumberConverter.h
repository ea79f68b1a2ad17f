#pragma once

#include "xmlmapper/AbstractSingleValueConverter.h"

namespace xmlmapper {

// Numbers in the shortest text that reads back the same.
class NumberConverter : public AbstractSingleValueConverter {
  RUNTIME_CLASS
 public:
  bool canConvert(Class type) override;
  // No text for NaN.
  std::optional<std::string> toString(const runtime::Value& obj) override;
  // Surrounding white space is ignored and "" is 0; a text that is no number is a conversion
  // error rather than a silent 0.
  runtime::Value fromString(const std::string& str) override;
  using runtime::Object::toString;
};

}  // namespace xmlmapper
