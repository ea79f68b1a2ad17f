/*
 * Defines a cursor that callers drive by testing hasNext before each next.
 */
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"

namespace syslib::data {

class Iterator {
  RUNTIME_INTERFACE
 public:
  virtual ~Iterator() = default;
  virtual runtime::Value next() = 0;
  // In ArrayIterator this takes out the element last returned and steps back, so the walk skips
  // nothing.
  virtual runtime::Value remove() = 0;
  virtual runtime::Value key() = 0;
  virtual void seek(const runtime::Value& position) = 0;
  virtual bool hasNext() = 0;
  virtual void reset() = 0;
};

}  // namespace syslib::data
