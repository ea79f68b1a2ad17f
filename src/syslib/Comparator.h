/*
 * Interface for comparing two runtime Values with an int result; options left out arrive as null.
 */
#pragma once

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"

namespace syslib {

class Comparator {
  RUNTIME_INTERFACE
 public:
  virtual ~Comparator() = default;
  virtual int compare(const runtime::Value& o1, const runtime::Value& o2,
                      const runtime::Value& options = runtime::null) = 0;
};

}  // namespace syslib
