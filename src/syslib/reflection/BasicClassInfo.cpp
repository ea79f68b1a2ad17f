/*
 * Answers questions about a value's class from an XML description built once in the constructor.
 * Member lists, superclass and ancestry checks first pick the element that holds the instance
 * members, then read its children. The filter is consulted on each listing call, so replacing it
 * changes later results without rebuilding the XML. Names follow the shared normalizePath setting,
 * which is also read at each call.
 */
#include "syslib/reflection/BasicClassInfo.h"

#include "runtime/core/DynamicObject.h"
#include "runtime/core/Function.h"
#include "runtime/core/Reflect.h"
#include "syslib/Reflection.h"
#include "syslib/reflection/ReflectionConfigurator.h"
#include "syslib/reflection/TypeDescription.h"

namespace syslib::reflection {

using runtime::Array;
using runtime::Ref;
using runtime::Value;

// The base takes over `o` first, so the description must be built from `type`, not from the
// moved-from parameter.
BasicClassInfo::BasicClassInfo(Value o, Ref<FilterType> applyFilter)
    : BasicTypeInfo(std::move(o)),
      _class(TypeDescription::of(type)),
      _filter(std::move(applyFilter)) {}

// Replaces the first "::" with a dot: "system.hosts::Host" becomes "system.hosts.Host". Text
// without "::" is returned unchanged.
std::string BasicClassInfo::normalize(const std::string& value) {
  size_t at = value.find("::");
  return at == std::string::npos ? value : value.substr(0, at) + "." + value.substr(at + 2);
}

std::string BasicClassInfo::name() {
  std::string n = _class->attribute("name");
  return config().normalizePath() ? normalize(n) : n;
}

// Both sides must be in the same form, so `origin` is normalized under the same setting that
// name() uses.
bool BasicClassInfo::isDeclaredLocally(const std::string& origin) {
  return name() == (config().normalizePath() ? normalize(origin) : origin);
}

Ref<runtime::XML> BasicClassInfo::instanceTraits() {
  if (isInstance()) return _class;
  // At the root, a class object describes its own statics; its instance members are one level
  // down.
  auto factory = _class->elements("factory");
  return factory->length() > 0 ? factory->at(0) : nullptr;
}

Ref<Array> BasicClassInfo::traitMembers(const MemberType& member) {
  // A missing filter throws even when there would be nothing to list.
  if (!_filter) runtime::throwNullReference();
  auto names = runtime::make<Array>();
  auto traits = instanceTraits();
  if (!traits) return names;
  auto elements = traits->elements(member.toString());
  // Without inherited members, an element stays only if its declaredBy names this class or is
  // absent.
  for (const auto& e : elements->items())
    if (_filter->showInherited() || !e->hasAttribute("declaredBy") ||
        isDeclaredLocally(e->attribute("declaredBy")))
      names->push(e->attribute("name"));
  return names;
}

Ref<Array> BasicClassInfo::listed(bool functions) {
  if (!_filter) runtime::throwNullReference();
  auto names = runtime::make<Array>();
  // The only prototype-like source here: a plain object's own members.
  if (_filter->usePrototypeInfo())
    if (auto* o = type.as<runtime::DynamicObject>())
      for (const auto& [k, v] : o->entries())
        if ((v.as<runtime::Function>() != nullptr) == functions) names->push(k);
  if (!_filter->useTraitInfo()) return names;
  // Trait names are appended after the dynamic ones, and nothing here removes repeated names.
  if (functions) return names->concat(traitMembers(*MemberType::method())->items());
  for (const auto& list : {variables(), constants(), accessors()})
    names = names->concat(list->items());
  return names;
}

Ref<ClassInfo> BasicClassInfo::superClass() {
  auto traits = instanceTraits();
  auto extends = traits ? traits->elements("extendsClass") : nullptr;
  if (!extends || extends->length() == 0) return nullptr;
  // The description lists ancestors nearest first, so entry 0 is the direct superclass. The result
  // shares this object's filter.
  const runtime::ClassInfo* base = Reflection::getClassByName(extends->at(0)->attribute("type"));
  return runtime::make<BasicClassInfo>(Value(*base), _filter);
}

bool BasicClassInfo::anyTypeMatches(const std::string& element, const Value& ref) {
  // A string is compared as given with the raw type attribute; normalizePath has no effect here.
  std::string target = ref.isString() ? ref.asString() : runtime::getQualifiedClassName(ref);
  auto traits = instanceTraits();
  if (!traits) return false;
  auto elements = traits->elements(element);
  for (const auto& e : elements->items())
    if (e->attribute("type") == target) return true;
  return false;
}

bool BasicClassInfo::allMatch(const std::string& element, std::span<const Value> refs) {
  // An empty list yields false instead of counting as a match of all.
  if (refs.empty()) return false;
  for (const Value& ref : refs)
    if (!anyTypeMatches(element, ref)) return false;
  return true;
}

// The class itself isn't among its extendsClass elements, so it doesn't count as inheriting from
// itself.
bool BasicClassInfo::inheritFrom(std::span<const Value> classes) {
  return allMatch("extendsClass", classes);
}

bool BasicClassInfo::hasInterface(std::span<const Value> interfaces) {
  return allMatch("implementsInterface", interfaces);
}

RUNTIME_DEFINE_CLASS(BasicClassInfo, "system.reflection::_ClassInfo",
                     c.base<BasicTypeInfo>().implements<ClassInfo>())

}  // namespace syslib::reflection
