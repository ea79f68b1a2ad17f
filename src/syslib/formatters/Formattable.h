/*
 * Declares the interface through which an implementing formatter turns a runtime value into text.
 */
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"

namespace syslib::formatters {

class Formattable {
  RUNTIME_INTERFACE
 public:
  virtual ~Formattable() = default;
  // Called without an argument, it formats runtime null.
  virtual std::string format(const runtime::Value& value = runtime::null) = 0;
};

}  // namespace syslib::formatters
