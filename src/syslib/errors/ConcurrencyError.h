/*
 * Declares the error for a list changed during iteration, catchable by type.
 */
#pragma once

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Error.h"

namespace syslib::errors {

class ConcurrencyError : public runtime::Error {
  RUNTIME_CLASS
 public:
  explicit ConcurrencyError(std::string message = "", int id = 0);
};

}  // namespace syslib::errors
