#pragma once

#include "runtime/core/Array.h"

namespace tools::utils {

class DataUtil {
 public:
  // The element at floor(random × (length − 0.001)): the last one is very slightly less likely.
  // Undefined for an empty array.
  static runtime::Value randomFromArray(const runtime::Array& array);
};

}  // namespace tools::utils
