/*
 * Marks a collection as a set by type alone; it adds no operations to those of Collection.
 */
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"
#include "syslib/data/Collection.h"

namespace syslib::data {

class Set : public virtual Collection {
  RUNTIME_INTERFACE
 public:
  virtual ~Set() = default;
};

}  // namespace syslib::data
