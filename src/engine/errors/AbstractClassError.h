#pragma once

#include <string>

#include "runtime/core/Error.h"

namespace engine::errors {

// Raised when a class that only holds constants, or an abstract base itself, is constructed.
class AbstractClassError : public runtime::Error {
 public:
  explicit AbstractClassError(std::string message = "Cannot instantiate abstract class", int id = 0)
      : runtime::Error(std::move(message), id) {}
  const runtime::ClassInfo& classInfo() const override { return staticClassInfo(); }
  static const runtime::ClassInfo& staticClassInfo();

 protected:
  std::string defaultName() const override { return "AbstractClassError"; }
};

}  // namespace engine::errors
