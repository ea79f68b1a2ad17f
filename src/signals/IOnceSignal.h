/*
 * Declares the base signal interface and a typed dispatch that packs C++ arguments into Values and
 * forwards them to the virtual overload.
 */
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Function.h"
#include "signals/ISlot.h"

namespace signals {

// A signal that offers one-time listeners only.
class IOnceSignal {
  RUNTIME_INTERFACE
 public:
  virtual ~IOnceSignal() = default;

  virtual runtime::Ref<runtime::Array> valueClasses() const = 0;
  virtual void setValueClasses(const runtime::Ref<runtime::Array>& value) = 0;
  virtual uint32_t numListeners() const = 0;
  virtual runtime::Ref<ISlot> addOnce(const runtime::Ref<runtime::Function>& listener) = 0;
  // An override hides the template below unless the class brings it back with a using declaration.
  virtual void dispatch(std::span<const runtime::Value> valueObjects) = 0;
  virtual runtime::Ref<ISlot> remove(const runtime::Ref<runtime::Function>& listener) = 0;
  virtual void removeAll() = 0;

  // `dispatch(event, 5, "text")`: typed C++ values become Values.
  template <class... A>
  requires(!(sizeof...(A) == 1 && (std::is_convertible_v<A, std::span<const runtime::Value>> &&
                                   ...))) void dispatch(A&&... values) {
    // The empty first element keeps the array from having zero length when there are no arguments.
    // Three arguments make four elements, and the span skips the first.
    runtime::Value args[] = {runtime::Value(), runtime::toValue(std::forward<A>(values))...};
    dispatch(std::span<const runtime::Value>(args + 1, sizeof...(A)));
  }
};

}  // namespace signals
