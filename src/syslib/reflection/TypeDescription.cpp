/*
 * Builds an XML description of a value from the runtime's class records. An ordinary value gets
 * its flags, ancestors, interfaces and members directly on the root. A class object gets fixed
 * flags and its statics there, with the instance side in a nested factory element. Both paths
 * share one routine for the instance part, and small helpers write the individual elements.
 * BasicClassInfo depends on these element names, attribute texts and their order.
 */
#include "syslib/reflection/TypeDescription.h"

#include <algorithm>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Reflect.h"

namespace syslib::reflection {

using runtime::ClassInfo;
using runtime::Ref;
using runtime::XML;

namespace {

// Readers compare the attribute with the exact text "true".
const char* flag(bool b) {
  return b ? "true" : "false";
}

// A new child element; after the append the handle stands for the node inside `parent`.
Ref<XML> element(XML& parent, const std::string& name) {
  // The name is spliced into markup, so it must be a valid XML element name.
  auto child = XML::parse("<" + name + "/>");
  parent.appendChild(runtime::Value(child));
  return child;
}

const char* kindName(runtime::PropertyKind k) {
  switch (k) {
    case runtime::PropertyKind::Variable:
      return "variable";
    case runtime::PropertyKind::Constant:
      return "constant";
    case runtime::PropertyKind::Accessor:
      return "accessor";
  }
  // Reached only by a value outside the enumerators, which is then described as an accessor.
  return "accessor";
}

const char* accessName(runtime::Access a) {
  switch (a) {
    case runtime::Access::ReadOnly:
      return "readonly";
    case runtime::Access::WriteOnly:
      return "writeonly";
    case runtime::Access::ReadWrite:
      return "readwrite";
  }
  return "readwrite";
}

void addProperty(XML& parent, const runtime::PropertyInfo& p) {
  auto e = element(parent, kindName(p.kind));
  e->setAttribute("name", p.name);
  e->setAttribute("type", p.typeName());
  // Variables and constants carry neither access nor declaredBy.
  if (p.kind == runtime::PropertyKind::Accessor) {
    e->setAttribute("access", accessName(p.access));
    if (p.declaredBy) e->setAttribute("declaredBy", p.declaredBy->qualifiedName());
  }
}

void addMethod(XML& parent, const runtime::MethodInfo& m) {
  auto e = element(parent, "method");
  e->setAttribute("name", m.name);
  // Written only when the owner is known; a reader filtering by declaring class must cope with its
  // absence.
  if (m.declaredBy) e->setAttribute("declaredBy", m.declaredBy->qualifiedName());
  e->setAttribute("returnType", m.returnType);
}

// Interfaces of the class and its ancestors, each once.
void collectInterfaces(const ClassInfo* c, std::vector<const ClassInfo*>& out) {
  for (; c; c = c->base()) {
    for (const ClassInfo* i : c->interfaces()) {
      // An interface comes before the ones it extends. The search keeps out repeats, such as one
      // implemented by both a class and its base.
      if (std::find(out.begin(), out.end(), i) == out.end()) out.push_back(i);
      // This runs even if `i` was already listed, so termination rests on the interface graph
      // having no cycles.
      collectInterfaces(i, out);
    }
  }
}

// Instance members of `c`, inherited ones included, nearest class first.
void describeInstance(XML& parent, const ClassInfo& c) {
  // Nearest ancestor first; superClass() takes the first of these elements as the direct base.
  for (const ClassInfo* b = c.base(); b; b = b->base())
    element(parent, "extendsClass")->setAttribute("type", b->qualifiedName());
  std::vector<const ClassInfo*> interfaces;
  collectInterfaces(&c, interfaces);
  for (const ClassInfo* i : interfaces)
    element(parent, "implementsInterface")->setAttribute("type", i->qualifiedName());
  std::vector<std::string> seen;
  // Returns true only the first time a name is offered, and records it.
  auto fresh = [&seen](const std::string& name) {
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) return false;
    seen.push_back(name);
    return true;
  };
  // Walking from `c` upward lets an override hide the inherited entry: if both a class and its
  // base declare "run", only the class's own is written. Properties and methods share the name
  // list, and a class's properties go first.
  for (const ClassInfo* k = &c; k; k = k->base()) {
    for (const auto& p : k->declaredProperties())
      if (fresh(p.name)) addProperty(parent, p);
    for (const auto& m : k->declaredMethods())
      if (fresh(m.name)) addMethod(parent, m);
  }
}

}  // namespace

Ref<XML> TypeDescription::of(const runtime::Value& v) {
  auto root = XML::parse("<type/>");
  const ClassInfo* asClass = v.as<ClassInfo>();
  // A class object is described as itself, not through the class of class objects.
  const ClassInfo* c = asClass ? asClass : runtime::classOf(v);
  root->setAttribute("name", runtime::getQualifiedClassName(v));
  // A value without class information still gets its name, but no other attributes or children.
  if (!c) return root;
  if (asClass) {
    // BasicClassInfo::isInstance() tells the two forms apart by this text.
    root->setAttribute("base", "Class");
    root->setAttribute("isDynamic", "true");
    root->setAttribute("isFinal", "true");
    root->setAttribute("isStatic", "true");
    // These are the ancestors of the class object itself; those of its instances go inside the
    // factory.
    element(*root, "extendsClass")->setAttribute("type", "Class");
    element(*root, "extendsClass")->setAttribute("type", "Object");
    for (const auto& p : c->staticProperties()) addProperty(*root, p);
    for (const auto& m : c->staticMethods()) addMethod(*root, m);
    auto factory = element(*root, "factory");
    factory->setAttribute("type", c->qualifiedName());
    describeInstance(*factory, *c);
  } else {
    root->setAttribute("base", c->base() ? c->base()->qualifiedName() : "");
    root->setAttribute("isDynamic", flag(c->isDynamic()));
    root->setAttribute("isFinal", flag(c->isFinal()));
    root->setAttribute("isStatic", "false");
    describeInstance(*root, *c);
  }
  return root;
}

}  // namespace syslib::reflection
