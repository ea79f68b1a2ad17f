#pragma once

#include <optional>
#include <string>

#include "xmlmapper/TypeRegistry.h"

namespace xmlmapper {

// Converts between a value and the text of an element.
class ISingleValueConverter {
 public:
  virtual ~ISingleValueConverter() = default;
  virtual bool canConvert(Class type) = 0;
  // No text for an absent value.
  virtual std::optional<std::string> toString(const runtime::Value& obj) = 0;
  virtual runtime::Value fromString(const std::string& str) = 0;
};

}  // namespace xmlmapper
