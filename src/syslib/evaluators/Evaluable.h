#pragma once

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"

namespace syslib::evaluators {

// Turns a value (usually a text) into another value.
class Evaluable {
  RUNTIME_INTERFACE
 public:
  virtual ~Evaluable() = default;
  virtual runtime::Value eval(const runtime::Value& o) = 0;
};

}  // namespace syslib::evaluators
