/*
 * Defines an error that can be raised without arguments, since message and id have defaults.
 */
#pragma once

#include <string>

#include "runtime/core/Error.h"

namespace engine::errors {

// Raised by operations that every subclass must override.
class AbstractMethodError : public runtime::Error {
 public:
  explicit AbstractMethodError(std::string message = "Method needs to be implemented in subclass",
                               int id = 0)
      : runtime::Error(std::move(message), id) {}
  // Reports the registered class even when the error is handled through a reference to its base.
  const runtime::ClassInfo& classInfo() const override { return staticClassInfo(); }
  static const runtime::ClassInfo& staticClassInfo();

 protected:
  std::string defaultName() const override { return "AbstractMethodError"; }
};

}  // namespace engine::errors
