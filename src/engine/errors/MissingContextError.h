#pragma once

#include <string>

#include "runtime/core/Error.h"

namespace engine::errors {

// Raised by GPU work while no GPU context exists.
class MissingContextError : public runtime::Error {
 public:
  explicit MissingContextError(std::string message = "Engine context is missing", int id = 0)
      : runtime::Error(std::move(message), id) {}
  const runtime::ClassInfo& classInfo() const override { return staticClassInfo(); }
  static const runtime::ClassInfo& staticClassInfo();

 protected:
  std::string defaultName() const override { return "MissingContextError"; }
};

}  // namespace engine::errors
