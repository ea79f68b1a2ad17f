#pragma once

#include <cstdint>
#include <string>

#include "runtime/Array.h"
#include "runtime/ClassInfo.h"
#include "runtime/Value.h"

namespace syslib {

class Serializable {
  RUNTIME_INTERFACE
 public:
  virtual ~Serializable() = default;
  virtual std::string toSource(int indent = 0) = 0;
};

}  // namespace syslib
