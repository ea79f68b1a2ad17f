#pragma once

#include <string>
#include <vector>

#include "runtime/core/ClassInfo.h"

namespace xmlmapper {

// A class as the mapper sees it; null is the absent class.
using Class = const runtime::ClassInfo*;

// The classes XML may name: the built-in value classes and the classes registered for the
// mapper. Only these are ever constructed by it, so no other constructor runs from a document.
class TypeRegistry {
 public:
  static void registerClass(const runtime::ClassInfo& c);
  // The registered class named "a.b::C" or "a.b.C"; any other name raises ReferenceError 1065.
  static Class classByName(const std::string& name);
  // "a.b::C", or "null" for the absent class.
  static std::string qualifiedName(Class c) { return c ? c->qualifiedName() : "null"; }
  // Null for null and undefined; integral numbers are of class int.
  static Class classOf(const runtime::Value& v);
  // The class itself, a subclass or an implemented interface; int and uint are Numbers.
  static bool isSubtype(Class c, Class of);
  // Whether a new instance of `type` would be of `kind`, answered without running its
  // constructor; a type the mapper may not construct raises TypeError 1007.
  static bool isKind(Class type, Class kind);
  // A new instance made with no arguments: "" , 0, false, a new Date, Array or plain object for
  // the built-ins.
  static runtime::Value newInstance(Class type);

 private:
  static std::vector<Class>& classes();
  static bool known(Class c);
  static bool constructible(Class c);
  [[noreturn]] static void notAConstructor();
};

}  // namespace xmlmapper
