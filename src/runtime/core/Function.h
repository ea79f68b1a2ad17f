#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/core/ValueTraits.h"

namespace runtime {

class Array;

// A reference-counted callable with an identity and a declared number of parameters.
class Function : public Object {
 public:
  // `length` parameters are expected; `required` of them must be given, and a function that
  // accepts any number of arguments has `rest` set.
  Function(int length, int required, bool rest)
      : length_(length), required_(required), rest_(rest) {}

  int length() const { return length_; }
  bool acceptsRest() const { return rest_; }

  Value call(std::span<const Value> args);
  template <class... A>
  Value operator()(A&&... a) {
    Value args[] = {Value(), toValue(std::forward<A>(a))...};
    return call(std::span<const Value>(args + 1, sizeof...(A)));
  }
  Value apply(const Array* args);

  // Two bound methods of one object and member are the same function; anything else is the same
  // only as itself.
  virtual bool sameAs(const Function& other) const { return this == &other; }
  // The object a bound method calls, for listener lists that hold their targets weakly.
  virtual Object* boundObject() const { return nullptr; }
  // The same bound method holding its object weakly (weak listeners live as long as their
  // object); null for any other function.
  virtual Ref<Function> weakBinding() const { return nullptr; }

  const ClassInfo& classInfo() const override;
  static const ClassInfo& staticClassInfo();
  std::string toString() const override { return "function Function() {}"; }

 protected:
  virtual Value invoke(std::span<const Value> args) = 0;

 private:
  int length_;
  int required_;
  bool rest_;
};

bool sameFunction(const Function* a, const Function* b);
inline bool sameFunction(const Ref<Function>& a, const Ref<Function>& b) {
  return sameFunction(a.get(), b.get());
}

namespace detail {

template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) const> {
  using Result = R;
  using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...)> {
  using Result = R;
  using Args = std::tuple<A...>;
};
template <class R, class... A>
struct CallableTraits<R (*)(A...)> {
  using Result = R;
  using Args = std::tuple<A...>;
};

template <class R, class F, class... A, size_t... I>
Value callTyped(F& f, std::span<const Value> args, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    f(fromValue<A>(args[I])...);
    return Value();
  } else {
    return toValue(f(fromValue<A>(args[I])...));
  }
}

template <class F, class R, class... A>
class TypedFunction final : public Function {
 public:
  explicit TypedFunction(F f) : Function(sizeof...(A), sizeof...(A), false), f_(std::move(f)) {}

 protected:
  Value invoke(std::span<const Value> args) override {
    return callTyped<R, F, A...>(f_, args, std::index_sequence_for<A...>{});
  }

 private:
  F f_;
};

template <class F, class R, class Tuple>
struct TypedFunctionFor;
template <class F, class R, class... A>
struct TypedFunctionFor<F, R, std::tuple<A...>> {
  using type = TypedFunction<F, R, A...>;
};

class RestFunction final : public Function {
 public:
  RestFunction(int length, std::function<Value(std::span<const Value>)> f)
      : Function(length, 0, true), f_(std::move(f)) {}

 protected:
  Value invoke(std::span<const Value> args) override { return f_(args); }

 private:
  std::function<Value(std::span<const Value>)> f_;
};

// Identity of a member function pointer as bytes, so bindings of one member compare equal. Held
// in place: code binds methods every frame.
using MemberKey = std::array<unsigned char, 2 * sizeof(void*)>;
template <class M>
MemberKey memberKey(M m) {
  static_assert(sizeof(M) <= sizeof(MemberKey), "a member function pointer is two words");
  MemberKey key{};
  std::memcpy(key.data(), &m, sizeof(M));
  return key;
}

class BoundMethodBase : public Function {
 public:
  BoundMethodBase(int length, Object* target, const MemberKey& key, bool weak)
      : Function(length, length, false), key_(key) {
    if (weak)
      weakTarget_ = WeakRef<Object>(target);
    else
      target_ = Ref<Object>(target);
  }
  bool sameAs(const Function& other) const override;
  // Null once the object of a weak binding is gone.
  Object* boundObject() const override { return target_ ? target_.get() : weakTarget_.get(); }

 protected:
  Ref<Object> target_;
  WeakRef<Object> weakTarget_;

 private:
  MemberKey key_;
};

template <class T, class Member, class R, class... A>
class BoundMethod final : public BoundMethodBase {
 public:
  BoundMethod(T* target, Member m, bool weak = false)
      : BoundMethodBase(sizeof...(A), const_cast<Object*>(objectOf(target)), memberKey(m), weak),
        self_(target),
        m_(m) {}
  Ref<Function> weakBinding() const override { return make<BoundMethod>(self_, m_, true); }

 protected:
  Value invoke(std::span<const Value> args) override {
    Ref<Object> keepAlive(boundObject());
    if (!keepAlive) return Value();  // a weak binding whose object died does nothing
    // Captures copies, not `this`: GCC 12 miscompiles `this` in this lambda under UBSan.
    auto call = [self = self_, m = m_](A... a) -> R { return (self->*m)(std::forward<A>(a)...); };
    return callTyped<R, decltype(call), A...>(call, args, std::index_sequence_for<A...>{});
  }

 private:
  T* self_;  // alive while boundObject() is
  Member m_;
};

}  // namespace detail

// A function from a typed C++ callable; its parameters are converted from the call's Values.
template <class F>
Ref<Function> fn(F f) {
  using Traits = detail::CallableTraits<std::decay_t<F>>;
  using Impl = typename detail::TypedFunctionFor<std::decay_t<F>, typename Traits::Result,
                                                 typename Traits::Args>::type;
  return make<Impl>(std::move(f));
}

// A function that takes any number of arguments; `length` is what it declares.
Ref<Function> restFn(int length, std::function<Value(std::span<const Value>)> f);

// A method bound to its object. The binding keeps the object alive, as a closure would.
template <class T, class R, class... A>
Ref<Function> method(T* target, R (T::*m)(A...)) {
  return make<detail::BoundMethod<T, R (T::*)(A...), R, A...>>(target, m);
}
template <class T, class R, class... A>
Ref<Function> method(const T* target, R (T::*m)(A...) const) {
  return make<detail::BoundMethod<const T, R (T::*)(A...) const, R, A...>>(target, m);
}
template <class T, class M>
Ref<Function> method(const Ref<T>& target, M m) {
  return method(target.get(), m);
}

}  // namespace runtime
