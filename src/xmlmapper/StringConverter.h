/*
 * Reads strings verbatim; writing uses what the base class provides.
 */
#pragma once

#include "xmlmapper/AbstractSingleValueConverter.h"

namespace xmlmapper {

class StringConverter : public AbstractSingleValueConverter {
  RUNTIME_CLASS
 public:
  bool canConvert(Class type) override;
  // Nothing is trimmed, so " a " keeps both spaces.
  runtime::Value fromString(const std::string& str) override { return str; }
};

}  // namespace xmlmapper
