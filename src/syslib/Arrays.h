#pragma once

#include "runtime/core/Array.h"
#include "runtime/core/Function.h"

namespace syslib {

// Static helpers over the runtime's Array.
class Arrays {
 public:
  static runtime::Ref<runtime::Array> initialize(uint32_t elements = 0,
                                                 const runtime::Value& value = runtime::null);
  // Shallow: element by element (holes read undefined); deep: Objects::copy, null when not an
  // array.
  static runtime::Ref<runtime::Array> copy(const runtime::Ref<runtime::Array>& ar,
                                           bool shallow = false);
  static runtime::Value reduceRight(const runtime::Ref<runtime::Array>& ar,
                                    const runtime::Ref<runtime::Function>& callback,
                                    const runtime::Value& initialValue = runtime::undefined);
  // `count` copies of the elements; 0 gives one copy.
  static runtime::Ref<runtime::Array> repeat(const runtime::Ref<runtime::Array>& ar,
                                             uint32_t count = 0);
  // Replaces `countReplaced` elements of `container` at `containerPosition` by those of `inserted`.
  static void spliceInto(const runtime::Ref<runtime::Array>& inserted,
                         const runtime::Ref<runtime::Array>& container,
                         double containerPosition = 0, double countReplaced = 0);
  static runtime::Value reduce(const runtime::Ref<runtime::Array>& ar,
                               const runtime::Ref<runtime::Function>& callback,
                               const runtime::Value& initialValue = runtime::undefined);
  static bool contains(const runtime::Ref<runtime::Array>& ar, const runtime::Value& value);

 private:
  static runtime::Value fold(const runtime::Ref<runtime::Array>& ar,
                             const runtime::Ref<runtime::Function>& callback,
                             const runtime::Value& initialValue, bool fromRight);
};

}  // namespace syslib
