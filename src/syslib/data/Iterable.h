/*
 * Lets a container be walked without exposing its storage, by handing out an Iterator the caller
 * holds by reference.
 */
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"
#include "syslib/data/Iterator.h"

namespace syslib::data {

class Iterable {
  RUNTIME_INTERFACE
 public:
  virtual ~Iterable() = default;
  virtual runtime::Ref<Iterator> iterator() = 0;
};

}  // namespace syslib::data
