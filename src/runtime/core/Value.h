#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/core/Object.h"

namespace runtime {

struct Undefined {
  bool operator==(const Undefined&) const = default;
};
struct Null {
  bool operator==(const Null&) const = default;
};
inline constexpr Undefined undefined{};
inline constexpr Null null{};

// A dynamically typed value: undefined, null, Boolean, Number, String or an object reference
// (arrays, functions and classes are objects).
class Value {
 public:
  enum class Kind : uint8_t { Undefined, Null, Boolean, Number, String, Object };

  Value() = default;
  Value(Undefined) {}
  Value(Null) : v_(Null{}) {}
  Value(std::nullptr_t) : v_(Null{}) {}
  Value(bool b) : v_(b) {}
  Value(double d) : v_(d) {}
  Value(float d) : v_(static_cast<double>(d)) {}
  Value(int i) : v_(static_cast<double>(i)) {}
  Value(unsigned i) : v_(static_cast<double>(i)) {}
  Value(long i) : v_(static_cast<double>(i)) {}
  Value(unsigned long i) : v_(static_cast<double>(i)) {}
  Value(long long i) : v_(static_cast<double>(i)) {}
  Value(unsigned long long i) : v_(static_cast<double>(i)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  // A null object reference is the null value.
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Value(const Ref<T>& r) {
    if (r) v_ = Ref<Object>(r);
    else v_ = Null{};
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Value(T* p) : Value(Ref<T>(p)) {}
  // The class object as a value.
  explicit Value(const ClassInfo& c);

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isUndefined() const { return kind() == Kind::Undefined; }
  bool isNull() const { return kind() == Kind::Null; }
  bool isNullish() const { return isUndefined() || isNull(); }
  bool isBoolean() const { return kind() == Kind::Boolean; }
  bool isNumber() const { return kind() == Kind::Number; }
  bool isString() const { return kind() == Kind::String; }
  bool isObject() const { return kind() == Kind::Object; }

  // Raw accessors: the caller knows the kind.
  bool asBoolean() const { return std::get<bool>(v_); }
  double asNumber() const { return std::get<double>(v_); }
  const std::string& asString() const { return std::get<std::string>(v_); }
  const Ref<Object>& asObject() const { return std::get<Ref<Object>>(v_); }

  // The object of the given class, or null when the value is not one.
  template <class T>
  T* as() const {
    return isObject() ? dynamic_cast<T*>(asObject().get()) : nullptr;
  }
  template <class T>
  Ref<T> asRef() const {
    return Ref<T>(as<T>());
  }

  // Conversions with the script's rules.
  bool toBoolean() const;
  double toNumber() const;
  int32_t toInt32() const;
  uint32_t toUint32() const;
  std::string toString() const;
  Value toPrimitive() const;

  // Strict (===) equality; NaN is unequal to itself.
  bool strictEquals(const Value& o) const;
  // Loose (==) equality with the script's conversions.
  bool looseEquals(const Value& o) const;
  // Sameness of representation, for containers: NaN matches NaN.
  bool sameAs(const Value& o) const;

 private:
  std::variant<Undefined, Null, bool, double, std::string, Ref<Object>> v_;
};

// "undefined", "object", "boolean", "number", "string", "function".
std::string typeOf(const Value& v);

}  // namespace runtime
