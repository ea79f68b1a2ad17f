#pragma once

#include "syslib/Comparator.h"

namespace syslib::comparators {

// Orders texts by length first, then by reversed code-unit order; optionally ignoring case.
class StringComparator : public runtime::Object, public virtual Comparator {
  RUNTIME_CLASS
 public:
  explicit StringComparator(bool ignoreCase = false) : ignoreCase(ignoreCase) {}

  // A Boolean `options` is kept as the new ignoreCase setting.
  int compare(const runtime::Value& o1, const runtime::Value& o2,
              const runtime::Value& options = runtime::null) override;

  bool ignoreCase;

  static StringComparator& comparator();
  static StringComparator& ignoreCaseComparator();
};

}  // namespace syslib::comparators
