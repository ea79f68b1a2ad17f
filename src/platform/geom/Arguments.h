#pragma once

#include <span>

#include "runtime/core/Value.h"

namespace platform::geom {

// Constructor arguments by position, with the parameter's default when omitted.
inline double numberArg(std::span<const runtime::Value> args, size_t i, double fallback) {
  return i < args.size() && !args[i].isUndefined() ? args[i].toNumber() : fallback;
}

}  // namespace platform::geom
