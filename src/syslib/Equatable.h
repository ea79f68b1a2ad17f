#pragma once

#include <cstdint>
#include <string>

#include "runtime/Array.h"
#include "runtime/ClassInfo.h"
#include "runtime/Value.h"

namespace syslib {

class Equatable {
  RUNTIME_INTERFACE
 public:
  virtual ~Equatable() = default;
  virtual bool equals(const runtime::Value& o) = 0;
};

}  // namespace syslib
