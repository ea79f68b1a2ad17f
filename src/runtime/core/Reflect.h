#pragma once

#include <string>
#include <string_view>

#include "runtime/core/ClassInfo.h"

// Class services and property access by name over any value.
namespace runtime {

// The class of a value; built-in classes for primitives ("int" for integral numbers in range).
// Null for null and undefined.
const ClassInfo* classOf(const Value& v);
// "engine.display::Sprite", "int", "String", "null", "void"; a class object gives its own name.
std::string getQualifiedClassName(const Value& v);
// The superclass's qualified name, or "" for Object, null and undefined.
std::string getQualifiedSuperclassName(const Value& v);
// The script's `is`: null and undefined are instances of nothing.
bool isInstance(const Value& v, const ClassInfo& c);
bool isSubclass(const ClassInfo& c, const ClassInfo& of);
// Built-in classes without a C++ type of their own.
const ClassInfo& numberClass();
const ClassInfo& intClass();
const ClassInfo& uintClass();
const ClassInfo& stringClass();
const ClassInfo& booleanClass();

// Property access by name; null and undefined targets raise the null-reference error.
Value getProperty(const Value& target, std::string_view name);
void setProperty(const Value& target, std::string_view name, const Value& value);
bool hasProperty(const Value& target, std::string_view name);

}  // namespace runtime
