#pragma once

#include <cstdint>
#include <string>

#include "runtime/Array.h"
#include "runtime/ClassInfo.h"
#include "runtime/Value.h"
#include "syslib/data/OrderedIterator.h"

namespace syslib::data {

class ListIterator : public virtual OrderedIterator {
  RUNTIME_INTERFACE
 public:
  virtual ~ListIterator() = default;
  virtual void add(const runtime::Value& o) = 0;
  virtual void set(const runtime::Value& o) = 0;
  virtual int previousIndex() = 0;
  virtual uint32_t nextIndex() = 0;
};

}  // namespace syslib::data
