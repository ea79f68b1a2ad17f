#pragma once

#include "runtime/core/Object.h"

namespace clinic::scene {

// One field of the `Scene` registry. It holds its object by the counted base, so the registry
// can name classes that are only declared here; the typed access is instantiated where the class
// is complete (the code that uses it).
template <class T>
class Registered {
 public:
  constexpr Registered() = default;
  Registered& operator=(T* object) {
    object_ =
        runtime::Ref<runtime::Object>(const_cast<runtime::Object*>(runtime::objectOf(object)));
    return *this;
  }
  Registered& operator=(std::nullptr_t) {
    object_.reset();
    return *this;
  }
  T* get() const { return object_ ? dynamic_cast<T*>(object_.get()) : nullptr; }
  T* operator->() const {
    T* object = get();
    if (!object) runtime::throwNullReference();
    return object;
  }
  T& operator*() const { return *operator->(); }
  // The object by its counted base, for code that knows only a base class of `T`.
  runtime::Object* object() const { return object_.get(); }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const T* object) const { return get() == object; }

 private:
  runtime::Ref<runtime::Object> object_;
};

}  // namespace clinic::scene
