#pragma once

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Error.h"

namespace xmlmapper {

// A conversion that failed; the walker adds the classes involved to its message.
class ConversionException : public runtime::Error {
  RUNTIME_CLASS
 public:
  explicit ConversionException(std::string message = "", int id = 0);
};

}  // namespace xmlmapper
