#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "runtime/core/BlockRecycler.h"

namespace runtime {

class ClassInfo;
class Value;
class WeakControl;

// Base of every reference type. The count starts at 1: `make`/`adopt` take over that first
// reference, so a constructor may hand out `Ref(this)` without the object dying early.
// Objects are made and dropped every frame (tweens, callbacks, settings): their memory is
// recycled by size instead of going back to the general allocator each time.
class Object : public Recycled {
 public:
  Object() { ++liveCount_; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  void retain() const { ++refCount_; }
  void release() const {
    if (--refCount_ == 0) destroy();
  }
  uint32_t refCount() const { return refCount_; }

  // Second construction phase, run by `make` once the most derived constructor has finished, so
  // that a base class can call operations the derived class overrides.
  virtual void initObject() {}

  virtual const ClassInfo& classInfo() const;
  static const ClassInfo& staticClassInfo();

  // Properties by name; the default goes through the class's registered properties.
  virtual Value getProperty(std::string_view name);
  virtual void setProperty(std::string_view name, const Value& value);
  virtual bool hasProperty(std::string_view name) const;
  virtual bool deleteProperty(std::string_view name);

  virtual std::string toString() const;
  // The primitive used by loose equality and arithmetic; objects give their text by default.
  virtual Value valueOf() const;

  WeakControl* weakControl() const;

  // How many objects exist. Every object is counted, so a round trip that brings the count back
  // shows that nothing it built is kept alive by a cycle of references.
  static size_t liveCount() { return liveCount_; }

 private:
  static inline size_t liveCount_ = 0;
  // A released object gets this count while its destructor runs, so that references taken and
  // dropped during destruction cannot free it a second time.
  static constexpr uint32_t kDying = 0x40000000u;
  void destroy() const;
  mutable uint32_t refCount_ = 1;
  mutable WeakControl* weak_ = nullptr;
};

[[noreturn]] void throwNullReference();

// The counted object behind a pointer; an interface (a pure abstract class that does not derive
// from Object) reaches the Object of its implementing class by a cross cast.
template <class T>
const Object* objectOf(const T* p) {
  if constexpr (std::is_base_of_v<Object, T>)
    return p;
  else
    return dynamic_cast<const Object*>(p);
}

// Intrusive strong reference.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Takes a new reference to `p` (the object keeps its own count).
  explicit Ref(T* p) : p_(p) {
    if (p_) objectOf(p_)->retain();
  }
  Ref(const Ref& o) : Ref(o.p_) {}
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(Ref<U>&& o) noexcept : p_(o.detach()) {}
  ~Ref() {
    if (p_) objectOf(p_)->release();
  }

  Ref& operator=(Ref o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  // Wraps a pointer whose first reference the caller hands over.
  static Ref adopt(T* p) {
    Ref r;
    r.p_ = p;
    return r;
  }

  T* get() const { return p_; }
  T* operator->() const {
    if (!p_) throwNullReference();
    return p_;
  }
  T& operator*() const {
    if (!p_) throwNullReference();
    return *p_;
  }
  explicit operator bool() const { return p_ != nullptr; }
  T* detach() { return std::exchange(p_, nullptr); }
  void reset() { Ref().swap(*this); }
  void swap(Ref& o) noexcept { std::swap(p_, o.p_); }

  template <class U>
  bool operator==(const Ref<U>& o) const {
    return static_cast<const void*>(p_) == static_cast<const void*>(o.get());
  }
  bool operator==(std::nullptr_t) const { return p_ == nullptr; }
  bool operator==(const T* o) const { return p_ == o; }

 private:
  T* p_ = nullptr;
};

template <class T>
Ref<T> adopt(T* p) {
  return Ref<T>::adopt(p);
}

// Creates an object, takes over its first reference and runs its second construction phase.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
  Ref<T> r = adopt(new T(std::forward<Args>(args)...));
  r->initObject();
  return r;
}

template <class T, class U>
Ref<T> dynamicRef(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

// Shared cell that outlives its object and tells weak references whether it is still there.
class WeakControl : public Recycled {
 public:
  explicit WeakControl(Object* o) : object(o) {}
  Object* object;
  uint32_t weakCount = 0;
};

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(const Ref<T>& r) : WeakRef(r.get()) {}
  explicit WeakRef(T* p) : ctl_(p ? objectOf(p)->weakControl() : nullptr) {
    if (ctl_) ++ctl_->weakCount;
  }
  WeakRef(const WeakRef& o) : ctl_(o.ctl_) {
    if (ctl_) ++ctl_->weakCount;
  }
  WeakRef& operator=(WeakRef o) noexcept {
    std::swap(ctl_, o.ctl_);
    return *this;
  }
  ~WeakRef() { drop(); }

  // A strong reference, or null once the object is gone.
  Ref<T> lock() const { return Ref<T>(get()); }
  T* get() const {
    if (!ctl_ || !ctl_->object) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<T*>(ctl_->object);
    else
      return dynamic_cast<T*>(ctl_->object);
  }
  bool expired() const { return get() == nullptr; }
  // Identity of the referenced object, stable after it died (for keyed lookups).
  const void* key() const { return ctl_; }

 private:
  void drop() {
    WeakControl* c = std::exchange(ctl_, nullptr);
    if (c && --c->weakCount == 0 && !c->object) delete c;
  }
  WeakControl* ctl_ = nullptr;
};

}  // namespace runtime
