/*
 * Interface whose clone method returns its result as a runtime Value, whatever the implementing
 * type.
 */
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"

namespace syslib {

class Cloneable {
  RUNTIME_INTERFACE
 public:
  virtual ~Cloneable() = default;
  virtual runtime::Value clone() = 0;
};

}  // namespace syslib
