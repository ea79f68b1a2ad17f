/*
 * Declares the interface for output of runtime values, with and without a line.
 */
#pragma once

#include <span>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"

namespace syslib::io {

class Writeable {
  RUNTIME_INTERFACE
 public:
  virtual ~Writeable() = default;
  // The span doesn't own its values, so they must outlive the call.
  virtual void writeLine(std::span<const runtime::Value> values = {}) = 0;
  virtual void write(std::span<const runtime::Value> values = {}) = 0;
};

}  // namespace syslib::io
