/*
 * Keeps the list of classes the mapper may name and construct, and answers type questions against
 * it. The list starts with the built-ins and grows through registerClass. known() is the gate that
 * classByName and constructible both pass, and isKind and newInstance depend on constructible in
 * turn. A class that exists in the runtime but was not registered is therefore refused.
 */
#include "xmlmapper/TypeRegistry.h"

#include <algorithm>

#include "runtime/core/Date.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"
#include "syslib/data/maps/HashMap.h"
#include "xmlmapper/ListCollection.h"

namespace xmlmapper {

using runtime::Value;

std::vector<Class>& TypeRegistry::classes() {
  // A static inside the function is built on the first call, so the list exists even when a
  // registration runs during static initialization.
  static std::vector<Class> list = {
      &runtime::stringClass(),
      &runtime::numberClass(),
      &runtime::intClass(),
      &runtime::uintClass(),
      &runtime::booleanClass(),
      &runtime::Date::staticClassInfo(),
      &runtime::Array::staticClassInfo(),
      &runtime::Object::staticClassInfo(),
      &ListCollection::staticClassInfo(),
      &syslib::data::maps::HashMap::staticClassInfo(),
  };
  return list;
}

bool TypeRegistry::known(Class c) {
  return c && std::find(classes().begin(), classes().end(), c) != classes().end();
}

void TypeRegistry::registerClass(const runtime::ClassInfo& c) {
  if (!known(&c)) classes().push_back(&c);
}

Class TypeRegistry::classByName(const std::string& name) {
  Class c = runtime::ClassInfo::forName(name);
  // forName may find a class that was not registered; it is refused with the same error as a name
  // that does not exist.
  if (!known(c))
    runtime::raise<runtime::ReferenceError>("Variable " + name + " is not defined.", 1065);
  return c;
}

Class TypeRegistry::classOf(const Value& v) {
  return runtime::classOf(v);
}

bool TypeRegistry::isSubtype(Class c, Class of) {
  if (!c || !of) return false;
  // The two integer classes are Numbers by this rule, but neither is a subtype of the other
  // through it.
  if (of == &runtime::numberClass() && (c == &runtime::intClass() || c == &runtime::uintClass()))
    return true;
  return c->isSubclassOf(*of);
}

bool TypeRegistry::constructible(Class c) {
  bool primitive = c == &runtime::stringClass() || c == &runtime::booleanClass() ||
                   isSubtype(c, &runtime::numberClass());
  // known() comes first because it rejects null before canConstruct is called on it. Primitives
  // are let through by name, as newInstance makes them without calling construct().
  return known(c) && (primitive || c->canConstruct());
}

bool TypeRegistry::isKind(Class type, Class kind) {
  // Raises before comparing, so a null or unregistered type never gets a plain false.
  if (!constructible(type)) notAConstructor();
  return isSubtype(type, kind);
}

void TypeRegistry::notAConstructor() {
  runtime::raise<runtime::TypeError>("Instantiation attempted on a non-constructor.", 1007);
}

Value TypeRegistry::newInstance(Class type) {
  if (type == &runtime::stringClass()) return "";
  // Number, int and uint all start as 0.
  if (isSubtype(type, &runtime::numberClass())) return 0;
  if (type == &runtime::booleanClass()) return false;
  if (type == &runtime::Date::staticClassInfo()) return runtime::make<runtime::Date>();
  if (type == &runtime::Array::staticClassInfo()) return runtime::make<runtime::Array>();
  // A plain object is made as a DynamicObject.
  if (type == &runtime::Object::staticClassInfo()) return runtime::make<runtime::DynamicObject>();
  if (!constructible(type)) notAConstructor();
  return Value(type->construct());
}

}  // namespace xmlmapper
