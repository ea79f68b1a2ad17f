#pragma once

#include "xmlmapper/AbstractSingleValueConverter.h"

namespace xmlmapper {

class BooleanConverter : public AbstractSingleValueConverter {
  RUNTIME_CLASS
 public:
  bool canConvert(Class type) override;
  // Exactly "true" or "false"; any other text is a conversion error rather than a silent false.
  runtime::Value fromString(const std::string& str) override;
};

}  // namespace xmlmapper
