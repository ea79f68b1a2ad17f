#pragma once

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Error.h"

namespace xmlmapper {

// A mapper set-up that cannot be done.
class InitializationException : public runtime::Error {
  RUNTIME_CLASS
 public:
  explicit InitializationException(std::string message = "", int id = 0);
};

}  // namespace xmlmapper
