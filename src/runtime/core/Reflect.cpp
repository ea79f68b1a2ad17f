/*
 * Gives script values their class and reads or writes their properties by name. Primitives have no
 * object to ask, so each of their class descriptions is fetched once, on first use, and kept in a
 * function-local static; an object reports its own. The name queries go through classOf, while the
 * property functions share objectOrThrow, which sorts targets into nullish, primitive and object.
 */
#include "runtime/core/Reflect.h"

#include <cmath>

#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"

namespace runtime {

namespace {
struct PrimitiveTag {};
const ClassInfo& primitiveClass(const char* name) {
  return defineClass<PrimitiveTag>(name, [](ClassBuilder<PrimitiveTag>& c) {
    c.base<Object>().finalClass();
  });
}
// A null result means a primitive target, which each caller answers in its own way: a read gives
// undefined save for a String's length, a write raises, and a test gives false.
Object* objectOrThrow(const Value& target) {
  if (target.isNullish()) throwNullReference();
  return target.isObject() ? target.asObject().get() : nullptr;
}
}  // namespace

const ClassInfo& numberClass() {
  static const ClassInfo& c = primitiveClass("Number");
  return c;
}
const ClassInfo& intClass() {
  static const ClassInfo& c = primitiveClass("int");
  return c;
}
const ClassInfo& uintClass() {
  static const ClassInfo& c = primitiveClass("uint");
  return c;
}
const ClassInfo& stringClass() {
  static const ClassInfo& c = primitiveClass("String");
  return c;
}
const ClassInfo& booleanClass() {
  static const ClassInfo& c = primitiveClass("Boolean");
  return c;
}

const ClassInfo* classOf(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Undefined:
    case Value::Kind::Null:
      return nullptr;
    case Value::Kind::Boolean:
      return &booleanClass();
    case Value::Kind::String:
      return &stringClass();
    case Value::Kind::Number: {
      double d = v.asNumber();
      // Negative zero is kept out because an int cannot hold its sign: 5.0 and 0.0 report int,
      // -0.0 reports Number. NaN fails the trunc comparison, and infinity passes it but fails the
      // range test below.
      bool integral = std::trunc(d) == d && !(d == 0 && std::signbit(d));
      return integral && d >= -2147483648.0 && d <= 2147483647.0 ? &intClass() : &numberClass();
    }
    case Value::Kind::Object:
      return &v.asObject()->classInfo();
  }
  return nullptr;
}

std::string getQualifiedClassName(const Value& v) {
  if (v.isUndefined()) return "void";
  if (v.isNull()) return "null";
  // Tested before classOf, which would describe the class object itself instead of the class it
  // stands for.
  if (auto* c = v.as<ClassInfo>()) return c->qualifiedName();
  return classOf(v)->qualifiedName();
}

std::string getQualifiedSuperclassName(const Value& v) {
  const ClassInfo* c = v.as<ClassInfo>();
  if (!c) c = classOf(v);
  // Both descriptions are built with Object as their base, so Number has to be answered here.
  if (c == &intClass() || c == &uintClass()) return "Number";
  return c && c->base() ? c->base()->qualifiedName() : "";
}

bool isInstance(const Value& v, const ClassInfo& c) {
  if (v.isNullish()) return false;
  // Must precede the number branch, which ends in false for a class it does not list.
  if (&c == &Object::staticClassInfo()) return true;
  // Numbers are judged by value and not by classOf: 5 is an int, a uint and a Number at once,
  // 3000000000 is a uint and a Number, and 1.5 is a Number but neither of the others.
  if (v.isNumber()) {
    double d = v.asNumber();
    bool integral = std::isfinite(d) && std::trunc(d) == d;
    if (&c == &numberClass()) return true;
    if (&c == &intClass()) return integral && d >= -2147483648.0 && d <= 2147483647.0;
    if (&c == &uintClass()) return integral && d >= 0 && d <= 4294967295.0;
    return false;
  }
  return classOf(v)->isSubclassOf(c);
}

bool isSubclass(const ClassInfo& c, const ClassInfo& of) { return c.isSubclassOf(of); }

Value getProperty(const Value& target, std::string_view name) {
  Object* o = objectOrThrow(target);
  if (o) return o->getProperty(name);
  if (target.isString() && name == "length") return static_cast<double>(utf16Length(target.asString()));
  return Value();
}

void setProperty(const Value& target, std::string_view name, const Value& value) {
  Object* o = objectOrThrow(target);
  if (!o)
    raise<ReferenceError>("Cannot create property " + std::string(name) + " on " +
                              getQualifiedClassName(target) + ".",
                          1056);
  o->setProperty(name, value);
}

bool hasProperty(const Value& target, std::string_view name) {
  Object* o = objectOrThrow(target);
  return o ? o->hasProperty(name) : false;
}

}  // namespace runtime
