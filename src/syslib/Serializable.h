/*
 * Lets a type write itself as source text through toSource(), which takes an optional indent.
 */
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"

namespace syslib {

class Serializable {
  RUNTIME_INTERFACE
 public:
  virtual ~Serializable() = default;
  virtual std::string toSource(int indent = 0) = 0;
};

}  // namespace syslib
