/*
 * Answers questions about classes by turning the runtime's qualified names into dotted paths and
 * cutting those at the last dot. The getters for names, paths and packages build on formatPath(),
 * formatName() and formatPackage(). Lookups end in getDefinitionByName(), whose raised error
 * hasClassByName() turns into false. Method lists come from the type description, and no state is
 * kept between calls.
 */
#include "syslib/Reflection.h"

#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"
#include "runtime/formats/XMLList.h"
#include "syslib/reflection/BasicClassInfo.h"
#include "syslib/reflection/TypeDescription.h"

namespace syslib {

using runtime::Value;

std::string Reflection::getClassName(const Value& o, bool path) {
  // With `path` set the result keeps the a.b::C form, which getClassMethods() relies on; otherwise
  // it is the bare C.
  return path ? runtime::getQualifiedClassName(o) : formatName(getClassPath(o));
}

std::string Reflection::getClassPath(const Value& o) {
  return formatPath(runtime::getQualifiedClassName(o));
}

std::optional<std::string> Reflection::getClassPackage(const Value& o) {
  return formatPackage(getClassPath(o));
}

std::string Reflection::getSuperClassPath(const Value& o) {
  std::string name = runtime::getQualifiedSuperclassName(o);
  // An empty name means there is no superclass. Raising here also covers getSuperClassName() and
  // getSuperClassPackage(), which both start from this path.
  if (name.empty()) runtime::throwNullReference();
  return formatPath(name);
}

std::string Reflection::getSuperClassName(const Value& o) {
  return formatName(getSuperClassPath(o));
}

std::optional<std::string> Reflection::getSuperClassPackage(const Value& o) {
  return formatPackage(getSuperClassPath(o));
}

const runtime::ClassInfo* Reflection::getClassByName(const std::string& name) {
  return getDefinitionByName(formatPath(name)).as<runtime::ClassInfo>();
}

bool Reflection::hasClassByName(const std::string& name) {
  try {
    getClassByName(name);
    return true;
  } catch (const runtime::Exception&) {
    return false;
  }
}

Value Reflection::getDefinitionByName(const std::string& name) {
  const runtime::ClassInfo* c = runtime::ClassInfo::forName(name);
  if (!c) runtime::raise<runtime::ReferenceError>("Variable " + name + " is not defined.", 1065);
  return Value(*c);
}

runtime::Ref<runtime::Array> Reflection::getClassMethods(const Value& o, bool inherited) {
  auto description = reflection::TypeDescription::of(o);
  std::string qualified = getClassName(o, true);
  auto names = runtime::make<runtime::Array>();
  auto methods = description->elements("method");
  // declaredBy is compared with the qualified name, not the dotted path, to tell the class's own
  // methods from inherited ones.
  for (const auto& m : methods->items())
    if (inherited || m->attribute("declaredBy") == qualified) names->push(m->attribute("name"));
  return names;
}

runtime::Ref<runtime::Function> Reflection::getMethodByName(const Value& o,
                                                            const std::string& name) {
  // Looks only among methods the class itself declares, so an inherited name gives null just as an
  // unknown one does.
  if (getClassMethods(o, false)->indexOf(Value(name)) == -1) return nullptr;
  return runtime::getProperty(o, name).asRef<runtime::Function>();
}

runtime::Ref<reflection::TypeInfo> Reflection::getTypeInfo(const Value& o) {
  return runtime::make<reflection::BasicTypeInfo>(o);
}

runtime::Ref<reflection::ClassInfo> Reflection::getClassInfo(const Value& o,
                                                             std::span<const Value> filters) {
  int bits = 0;
  // Filters 1 and 4 give 5, and a repeated filter changes nothing. Without filters the bits stay 0
  // and none() is used.
  for (const Value& f : filters) bits |= f.toPrimitive().toInt32();
  auto filter =
      bits > 0 ? runtime::make<reflection::FilterType>(bits, "") : reflection::FilterType::none();
  return runtime::make<reflection::BasicClassInfo>(o, filter);
}

Value Reflection::invokeClass(const runtime::ClassInfo& c,
                              const runtime::Ref<runtime::Array>& args) {
  // 32 arguments pass and 33 raise; a null list constructs without arguments.
  if (args && args->length() > 32)
    runtime::raise<runtime::ArgumentError>(
        "Reflection.invokeClass() method failed : arguments limit exceeded, you can pass a maximum "
        "of 32 arguments.");
  if (!args) return Value(c.construct());
  return Value(c.construct(args->items()));
}

std::string Reflection::formatPath(const std::string& path) {
  std::string out;
  size_t from = 0;
  // The search resumes behind each "::", so "a.b::C" gives "a.b." and then the rest, "C". Text
  // without "::" comes back unchanged, so dotted paths are accepted too.
  for (size_t at; (at = path.find("::", from)) != std::string::npos; from = at + 2)
    out += path.substr(from, at - from) + ".";
  return out + path.substr(from);
}

std::string Reflection::formatName(const std::string& path) {
  size_t dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(dot + 1);
}

std::optional<std::string> Reflection::formatPackage(const std::string& path) {
  size_t dot = path.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  return path.substr(0, dot);
}

}  // namespace syslib
