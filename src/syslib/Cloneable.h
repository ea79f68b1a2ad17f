#pragma once

#include <cstdint>
#include <string>

#include "runtime/Array.h"
#include "runtime/ClassInfo.h"
#include "runtime/Value.h"

namespace syslib {

class Cloneable {
  RUNTIME_INTERFACE
 public:
  virtual ~Cloneable() = default;
  virtual runtime::Value clone() = 0;
};

}  // namespace syslib
