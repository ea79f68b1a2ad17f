#pragma once

#include "runtime/core/Array.h"

namespace syslib {

// Static helpers over the members of dynamic objects.
class Objects {
 public:
  // Names (or values) of the enumerable members; empty for null.
  static runtime::Ref<runtime::Array> getMembers(const runtime::Value& o, bool byValue = false);
  // Shallow: one level into a new plain object; deep: a round trip through the object encoding.
  static runtime::Value copy(const runtime::Value& o, bool shallow = false);
  static void merge(const runtime::Value& source, const runtime::Value& target,
                    bool overwrite = false);
  static bool isSimple(const runtime::Value&) { return false; }
  static runtime::Ref<runtime::Array> toArray(const runtime::Value& o) {
    return getMembers(o, true);
  }
  // Whether some member value loosely equals `member`.
  static bool contains(const runtime::Value& o, const runtime::Value& member);

 private:
  static std::vector<std::pair<std::string, runtime::Value>> enumerate(const runtime::Value& o);
};

}  // namespace syslib
