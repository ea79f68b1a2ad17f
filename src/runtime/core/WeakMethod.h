#pragma once

#include "runtime/core/Function.h"

namespace runtime {

// A method bound to its object without keeping it alive: for a listener or callback that an
// object hands to something it owns (a part, a tween, a component), which would otherwise hold
// its owner in a cycle that reference counting never frees. Once the object is gone the
// binding does nothing.
template <class T, class M>
Ref<Function> weakMethod(T* target, M m) {
  return method(target, m)->weakBinding();
}

}  // namespace runtime
