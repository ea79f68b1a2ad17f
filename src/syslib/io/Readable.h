/*
 * Declares the interface for text input, either by line or through a general read.
 */
#pragma once

#include <string>

#include "runtime/core/ClassInfo.h"

namespace syslib::io {

class Readable {
  RUNTIME_INTERFACE
 public:
  virtual ~Readable() = default;
  virtual std::string readLine() = 0;
  virtual std::string read() = 0;
};

}  // namespace syslib::io
