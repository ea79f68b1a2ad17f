#pragma once

#include "runtime/ClassInfo.h"
#include "runtime/Error.h"

namespace syslib::errors {

class ConcurrencyError : public runtime::Error {
  RUNTIME_CLASS
 public:
  explicit ConcurrencyError(std::string message = "", int id = 0);
};

}  // namespace syslib::errors
