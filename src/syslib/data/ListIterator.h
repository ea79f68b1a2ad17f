/*
 * Adds editing and index queries to the two-way cursor, for changing a list during a walk.
 */
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"
#include "syslib/data/OrderedIterator.h"

namespace syslib::data {

class ListIterator : public virtual OrderedIterator {
  RUNTIME_INTERFACE
 public:
  virtual ~ListIterator() = default;
  virtual void add(const runtime::Value& o) = 0;
  virtual void set(const runtime::Value& o) = 0;
  // Signed, unlike nextIndex, so it can return a negative index.
  virtual int previousIndex() = 0;
  virtual uint32_t nextIndex() = 0;
};

}  // namespace syslib::data
