/*
 * Converts and compares script values by switching on the kind they hold. Number conversion and
 * loose equality reduce an object through its valueOf once; if that gives an object again, the
 * conversion stops there. Strict equality is the base of the three comparisons: loose equality
 * falls back on it once the kinds match, and sameAs adds the NaN case.
 */
#include "runtime/core/Value.h"

#include <cmath>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Function.h"

namespace runtime {

// The const is cast away because a Value holds its object through a non-const Ref.
Value::Value(const ClassInfo& c) : v_(Ref<Object>(const_cast<ClassInfo*>(&c))) {}

bool Value::toBoolean() const {
  switch (kind()) {
    case Kind::Undefined:
    case Kind::Null:
      return false;
    case Kind::Boolean:
      return asBoolean();
    case Kind::Number: {
      double d = asNumber();
      return d != 0 && !std::isnan(d);
    }
    case Kind::String:
      return !asString().empty();
    case Kind::Object:
      return true;
  }
  return false;
}

double Value::toNumber() const {
  switch (kind()) {
    case Kind::Undefined:
      return std::nan("");
    case Kind::Null:
      return 0;
    case Kind::Boolean:
      return asBoolean() ? 1 : 0;
    case Kind::Number:
      return asNumber();
    case Kind::String:
      return runtime::toNumber(asString());
    case Kind::Object: {
      Value p = toPrimitive();
      // Recursing on an object here would never end for one whose valueOf returns itself, so the
      // answer is NaN.
      return p.isObject() ? std::nan("") : p.toNumber();
    }
  }
  return 0;
}

int32_t Value::toInt32() const { return runtime::toInt32(toNumber()); }
uint32_t Value::toUint32() const { return runtime::toUint32(toNumber()); }

std::string Value::toString() const {
  switch (kind()) {
    case Kind::Undefined:
      return "undefined";
    case Kind::Null:
      return "null";
    case Kind::Boolean:
      return asBoolean() ? "true" : "false";
    case Kind::Number:
      return numberToString(asNumber());
    case Kind::String:
      return asString();
    case Kind::Object:
      return asObject()->toString();
  }
  return "";
}

Value Value::toPrimitive() const {
  if (!isObject()) return *this;
  return asObject()->valueOf();
}

bool Value::strictEquals(const Value& o) const {
  if (kind() != o.kind()) return false;
  switch (kind()) {
    case Kind::Undefined:
    case Kind::Null:
      return true;
    case Kind::Boolean:
      return asBoolean() == o.asBoolean();
    case Kind::Number:
      return asNumber() == o.asNumber();
    case Kind::String:
      return asString() == o.asString();
    case Kind::Object: {
      auto* f = as<Function>();
      auto* g = o.as<Function>();
      // Two functions are compared by sameFunction and not by address, unlike other objects.
      if (f && g) return sameFunction(f, g);
      return asObject() == o.asObject();
    }
  }
  return false;
}

bool Value::looseEquals(const Value& o) const {
  if (kind() == o.kind()) return strictEquals(o);
  if (isNullish() && o.isNullish()) return true;
  // Null and undefined equal nothing but each other, so null == 0 is false although null converts
  // to 0. This has to come before the object steps: an object whose valueOf gives null would
  // otherwise equal null.
  if (isNullish() || o.isNullish()) return false;
  if (isNumber() && o.isString()) return asNumber() == runtime::toNumber(o.asString());
  if (isString() && o.isNumber()) return runtime::toNumber(asString()) == o.asNumber();
  // A Boolean turns into 1 or 0 and the comparison starts again, so true == 1 holds while true ==
  // 2 compares 1 with 2 and fails.
  if (isBoolean()) return Value(toNumber()).looseEquals(o);
  if (o.isBoolean()) return looseEquals(Value(o.toNumber()));
  if (isObject() && !o.isObject()) {
    Value p = toPrimitive();
    // The primitive may be of another kind than the other operand, so it goes through the loose
    // rules again, now with no object on either side.
    return !p.isObject() && p.looseEquals(o);
  }
  if (o.isObject() && !isObject()) {
    Value p = o.toPrimitive();
    return !p.isObject() && looseEquals(p);
  }
  return false;
}

bool Value::sameAs(const Value& o) const {
  // Only the NaN case differs from strict equality; 0 and -0 still match, because strictEquals
  // compares the doubles with ==.
  if (isNumber() && o.isNumber() && std::isnan(asNumber()) && std::isnan(o.asNumber())) return true;
  return strictEquals(o);
}

std::string typeOf(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Undefined:
      return "undefined";
    case Value::Kind::Null:
      return "object";
    case Value::Kind::Boolean:
      return "boolean";
    case Value::Kind::Number:
      return "number";
    case Value::Kind::String:
      return "string";
    case Value::Kind::Object:
      return v.as<Function>() ? "function" : "object";
  }
  return "object";
}

}  // namespace runtime
