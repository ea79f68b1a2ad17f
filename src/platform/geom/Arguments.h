/*
 * Reads positional arguments from a span of runtime values as double, int or bool. An index past
 * the end and an explicit undefined both give the fallback; any other value is converted.
 */
#pragma once

#include <span>

#include "runtime/core/Value.h"

namespace platform::geom {

// Constructor arguments by position, with the parameter's default when omitted.
inline double numberArg(std::span<const runtime::Value> args, size_t i, double fallback) {
  return i < args.size() && !args[i].isUndefined() ? args[i].toNumber() : fallback;
}

inline int intArg(std::span<const runtime::Value> args, size_t i, int fallback) {
  return i < args.size() && !args[i].isUndefined() ? args[i].toInt32() : fallback;
}

inline bool boolArg(std::span<const runtime::Value> args, size_t i, bool fallback) {
  return i < args.size() && !args[i].isUndefined() ? args[i].toBoolean() : fallback;
}

}  // namespace platform::geom
