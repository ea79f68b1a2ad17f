/*
 * Lets a type define its own equality against a runtime value through one equals() method.
 */
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"

namespace syslib {

class Equatable {
  RUNTIME_INTERFACE
 public:
  virtual ~Equatable() = default;
  virtual bool equals(const runtime::Value& o) = 0;
};

}  // namespace syslib
