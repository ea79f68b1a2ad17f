/*
 * Declares the error for stepping beyond the first or last element.
 */
#pragma once

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Error.h"

namespace syslib::errors {

class NoSuchElementError : public runtime::Error {
  RUNTIME_CLASS
 public:
  explicit NoSuchElementError(std::string message = "", int id = 0);
};

}  // namespace syslib::errors
