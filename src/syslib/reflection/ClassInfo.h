/*
 * Declares the interface for inspecting a value's class: its flags, member lists, ancestry and XML
 * form, with a replaceable filter governing what is listed.
 */
#pragma once

#include <span>

#include "runtime/core/Array.h"
#include "runtime/formats/XML.h"
#include "syslib/reflection/FilterType.h"
#include "syslib/reflection/TypeInfo.h"

namespace syslib::reflection {

// The members, superclass, inheritance and interfaces of a value's class.
class ClassInfo : public virtual TypeInfo {
  // TypeInfo is a virtual base so that a class inheriting it both here and through BasicTypeInfo
  // holds a single copy.
  RUNTIME_INTERFACE
 public:
  // BasicClassInfo requires each given class to match and answers false for an empty list.
  virtual bool inheritFrom(std::span<const runtime::Value> classes) = 0;
  virtual bool isInstance() = 0;
  virtual bool isStatic() = 0;
  virtual std::string name() = 0;
  virtual runtime::Ref<runtime::Array> accessors() = 0;
  virtual runtime::Ref<runtime::Array> constants() = 0;
  virtual runtime::Ref<FilterType> filter() = 0;
  virtual void setFilter(runtime::Ref<FilterType> f) = 0;
  virtual runtime::Ref<runtime::Array> methods() = 0;
  virtual runtime::Ref<runtime::Array> properties() = 0;
  virtual bool isDynamic() = 0;
  virtual runtime::Ref<runtime::Array> variables() = 0;
  virtual runtime::Ref<runtime::Array> members() = 0;
  virtual bool isFinal() = 0;
  virtual runtime::Ref<runtime::XML> toXML() = 0;
  // May be null, as when the description names no superclass, so test it before use.
  virtual runtime::Ref<ClassInfo> superClass() = 0;
  virtual bool hasInterface(std::span<const runtime::Value> interfaces) = 0;
};

}  // namespace syslib::reflection
