#pragma once

#include "xmlmapper/AbstractSingleValueConverter.h"

namespace xmlmapper {

// Dates as "2013-05-04 09:05:03.7" in local time, read back at fixed positions; fields out of
// range roll over.
class DateConverter : public AbstractSingleValueConverter {
  RUNTIME_CLASS
 public:
  bool canConvert(Class type) override;
  std::optional<std::string> toString(const runtime::Value& obj) override;
  runtime::Value fromString(const std::string& str) override;
  // Two digits at least: 7 gives "07".
  static std::string addLeadingZero(double number);
  using runtime::Object::toString;
};

}  // namespace xmlmapper
