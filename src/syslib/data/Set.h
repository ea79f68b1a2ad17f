#pragma once

#include <cstdint>
#include <string>

#include "runtime/Array.h"
#include "runtime/ClassInfo.h"
#include "runtime/Value.h"
#include "syslib/data/Collection.h"

namespace syslib::data {

class Set : public virtual Collection {
  RUNTIME_INTERFACE
 public:
  virtual ~Set() = default;
};

}  // namespace syslib::data
