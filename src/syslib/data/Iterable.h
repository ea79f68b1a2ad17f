#pragma once

#include <cstdint>
#include <string>

#include "runtime/Array.h"
#include "runtime/ClassInfo.h"
#include "runtime/Value.h"
#include "syslib/data/Iterator.h"

namespace syslib::data {

class Iterable {
  RUNTIME_INTERFACE
 public:
  virtual ~Iterable() = default;
  virtual runtime::Ref<Iterator> iterator() = 0;
};

}  // namespace syslib::data
