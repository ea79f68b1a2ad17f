#pragma once

#include "runtime/core/ClassInfo.h"

namespace tools::pool {

// An object that a pool hands out again and again: `renew` on every hand-out, `destroy` on every
// give-back. Pooled classes are constructible without arguments.
class IPoolable {
  RUNTIME_INTERFACE
 public:
  virtual ~IPoolable() = default;
  virtual bool destroyed() const = 0;
  virtual void renew(const runtime::Value& params = runtime::null) = 0;
  virtual void destroy() = 0;
};

}  // namespace tools::pool
