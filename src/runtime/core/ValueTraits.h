/*
 * Chooses at compile time how a Value becomes a typed C++ parameter and how a typed result becomes
 * a Value. Each specialization pairs from, which converts by the script's rules, with to, which
 * wraps. fromValue and toValue strip const and references first, so const std::string& and
 * std::string share one specialization. Object types are the ones whose from can raise the
 * coercion error itself.
 */
#pragma once

#include <string>
#include <type_traits>

#include "runtime/core/Error.h"
#include "runtime/core/Value.h"

namespace runtime {

// The class name used in coercion messages for a C++ type.
std::string coercionTargetName(const std::type_info& t);
[[noreturn]] void throwCoercionError(const Value& v, const std::type_info& target);

// Conversion between Values and typed C++ parameters, with the script's coercion rules.
template <class T, class = void>
struct ValueTraits;

template <>
struct ValueTraits<Value> {
  static Value from(const Value& v) { return v; }
  static Value to(Value v) { return v; }
};

template <>
struct ValueTraits<bool> {
  static bool from(const Value& v) { return v.toBoolean(); }
  static Value to(bool b) { return b; }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static T from(const Value& v) { return static_cast<T>(v.toNumber()); }
  static Value to(T d) { return static_cast<double>(d); }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static T from(const Value& v) {
    // The conversion always passes through 32 bits and is then cast, so a uint8_t parameter given
    // 300 receives 44.
    if constexpr (std::is_signed_v<T>) return static_cast<T>(v.toInt32());
    else return static_cast<T>(v.toUint32());
  }
  static Value to(T i) { return i; }
};

template <class T>
struct ValueTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static T from(const Value& v) { return static_cast<T>(v.toInt32()); }
  static Value to(T e) { return static_cast<int>(e); }
};

template <>
struct ValueTraits<std::string> {
  // A String slot cannot hold null here: null and undefined read as "".
  static std::string from(const Value& v) { return v.isNullish() ? std::string() : v.toString(); }
  static Value to(std::string s) { return s; }
};

template <class T>
struct ValueTraits<Ref<T>> {
  static Ref<T> from(const Value& v) {
    // Null and undefined become a null reference without an error; a primitive or an object of
    // another class raises below.
    if (v.isNullish()) return nullptr;
    T* p = v.as<T>();
    if (!p) throwCoercionError(v, typeid(T));
    return Ref<T>(p);
  }
  static Value to(const Ref<T>& r) {
    // A T that does not derive from Object cannot be held by a Value directly, so the object
    // behind it is looked up with objectOf and held instead.
    if constexpr (std::is_base_of_v<Object, T>) return Value(r);
    else return Value(Ref<Object>(const_cast<Object*>(objectOf(r.get()))));
  }
};

template <class T>
struct ValueTraits<T*, std::enable_if_t<std::is_class_v<T>>> {
  // The temporary Ref is gone when this returns, so the pointer owns nothing: it stays valid only
  // while the Value or another owner keeps the object alive.
  static T* from(const Value& v) { return ValueTraits<Ref<T>>::from(v).get(); }
  static Value to(T* p) { return ValueTraits<Ref<T>>::to(Ref<T>(p)); }
};

template <class T>
using BareType = std::remove_cvref_t<T>;

template <class T>
BareType<T> fromValue(const Value& v) {
  return ValueTraits<BareType<T>>::from(v);
}

// The primary template has no definition, so a type without a specialization, such as the char
// array of a text literal, makes this false rather than an error.
template <class T>
concept HasValueTraits = requires { &ValueTraits<T>::to; };

// Typed values go through their traits; anything else a Value can hold (text literals) directly.
template <class T>
Value toValue(T&& t) {
  if constexpr (HasValueTraits<BareType<T>>) return ValueTraits<BareType<T>>::to(std::forward<T>(t));
  else return Value(std::forward<T>(t));
}

}  // namespace runtime
