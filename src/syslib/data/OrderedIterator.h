/*
 * Extends the forward cursor with a backward walk, in which hasPrevious is tested before previous
 * as hasNext is before next.
 */
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"
#include "syslib/data/Iterator.h"

namespace syslib::data {

class OrderedIterator : public virtual Iterator {
  RUNTIME_INTERFACE
 public:
  virtual ~OrderedIterator() = default;
  virtual bool hasPrevious() = 0;
  virtual runtime::Value previous() = 0;
};

}  // namespace syslib::data
