#pragma once

#include "syslib/data/sets/CoreSet.h"

namespace syslib::data::sets {

// The set over a new HashMap.
class HashSet : public CoreSet {
  RUNTIME_CLASS
 public:
  explicit HashSet(const runtime::Value& init = runtime::null);
  runtime::Value clone() override;
};

}  // namespace syslib::data::sets
