/*
 * Implements the end of an object's life and the default access to properties by name. The last
 * release calls destroy, whose delete runs the destructor, and that clears the shared weak cell so
 * weak references read null. Name lookups try registered properties before methods, and failed
 * reads or writes raise numbered script errors.
 */
#include "runtime/core/Object.h"

#include "runtime/core/ClassInfo.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"

namespace runtime {

Object::~Object() {
  --liveCount_;
  // The object and its weak references share the cell, and the last to go deletes it. With
  // weakCount 2 here it stays, and the WeakRef that brings the count to 0 frees it.
  if (weak_) {
    weak_->object = nullptr;
    if (weak_->weakCount == 0) delete weak_;
  }
}

void Object::destroy() const {
  // Left at 0, a Ref taken and dropped in a destructor would count 0, 1, 0 and delete again.
  refCount_ = kDying;
  delete this;
}

WeakControl* Object::weakControl() const {
  // Made on first demand and then reused, so all weak references to one object share a key.
  if (!weak_) weak_ = new WeakControl(const_cast<Object*>(this));
  return weak_;
}

void throwNullReference() {
  raise<TypeError>("Cannot access a property or method of a null object reference.", 1009);
}

// Plain objects are dynamic; `new Object()` makes one.
RUNTIME_DEFINE_CLASS(Object, "Object", c.dynamic().factoryFn([](std::span<const Value>) {
  // DynamicObject supplies the storage for new names that Object itself lacks, and reports
  // Object's class information.
  return Ref<Object>(make<DynamicObject>());
}))

const ClassInfo& Object::classInfo() const {
  return staticClassInfo();
}

Value Object::getProperty(std::string_view name) {
  const ClassInfo& info = classInfo();
  if (const PropertyInfo* p = info.findProperty(name)) {
    if (!p->get)
      raise<ReferenceError>("Illegal read of write-only property " + std::string(name) + " on " +
                                info.qualifiedName() + ".",
                            1077);
    return p->get(this);
  }
  if (const MethodInfo* m = info.findMethod(name)) return m->bind(this);
  // A missing name reads as undefined on a dynamic class and raises 1069 on others.
  if (info.isDynamic()) return Value();
  raise<ReferenceError>("Property " + std::string(name) + " not found on " + info.qualifiedName() +
                            " and there is no default value.",
                        1069);
}

void Object::setProperty(std::string_view name, const Value& value) {
  const ClassInfo& info = classInfo();
  const PropertyInfo* p = info.findProperty(name);
  if (p && p->set) return p->set(this, value);
  // A method or a property without a setter raises 1074, while an unknown name falls through to
  // 1056.
  if (p || info.findMethod(name))
    raise<ReferenceError>("Illegal write to read-only property " + std::string(name) + " on " +
                              info.qualifiedName() + ".",
                          1074);
  raise<ReferenceError>(
      "Cannot create property " + std::string(name) + " on " + info.qualifiedName() + ".", 1056);
}

bool Object::hasProperty(std::string_view name) const {
  const ClassInfo& info = classInfo();
  return info.findProperty(name) || info.findMethod(name);
}

bool Object::deleteProperty(std::string_view) {
  return false;
}

std::string Object::toString() const {
  return "[object " + classInfo().name() + "]";
}

Value Object::valueOf() const {
  return toString();
}

}  // namespace runtime
