/*
 * Holds the process-wide registry of class descriptions and finds their members by name.
 * Registrars queue one getter per class; running a getter describes the class and publishes it
 * here. A class lookup that misses runs the queued getters and tries again. Instance members are
 * found through an index that includes inherited ones and is built on the first search, so a class
 * must be fully described before then; static members are searched directly and are not inherited.
 */
#include "runtime/core/ClassInfo.h"

#include <algorithm>
#include <map>

#include "runtime/core/Error.h"

namespace runtime {

namespace {

struct Registry {
  // Published classes by qualified name; entries are never removed.
  std::map<std::string, ClassInfo*, std::less<>> byName;
  // In publication order; the builder fetches a base before its subclass is published, so bases
  // come first.
  std::vector<ClassInfo*> ordered;
  // Classes known by their getter but not described yet.
  std::vector<const ClassInfo& (*)()> pending;
};

Registry& registry() {
  static Registry* r = new Registry();  // outlives every static that may look a class up
  return *r;
}

// "a.b.C" → "a.b::C"; names already in the "::" form or without a package stay.
std::string toQualified(std::string_view name) {
  if (name.find("::") != std::string_view::npos) return std::string(name);
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::string(name);
  return std::string(name.substr(0, dot)) + "::" + std::string(name.substr(dot + 1));
}

}  // namespace

ClassInfo::ClassInfo(std::string qualifiedName) : qualifiedName_(std::move(qualifiedName)) {}

std::string ClassInfo::name() const {
  size_t sep = qualifiedName_.rfind("::");
  return sep == std::string::npos ? qualifiedName_ : qualifiedName_.substr(sep + 2);
}

bool ClassInfo::isSubclassOf(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base_) {
    if (c == &other) return true;
    // An interface of a base, or one that another interface extends, counts too.
    for (const ClassInfo* i : c->interfaces_)
      if (i->isSubclassOf(other)) return true;
  }
  return false;
}

Ref<Object> ClassInfo::construct(std::span<const Value> args) const {
  if (!factory_) {
    raise<TypeError>("Instantiation attempted on a non-constructor.", 1115);
  }
  return factory_(args);
}

void ClassInfo::buildLookup() const {
  if (indexed_) return;
  for (const ClassInfo* c = this; c; c = c->base_) {
    // The walk goes from the class to its root and try_emplace keeps the first entry, so a
    // redeclared member hides the inherited one. Keys and pointers refer into the member vectors,
    // so adding a member later could leave them dangling.
    for (const PropertyInfo& p : c->properties_) propertyIndex_.try_emplace(p.name, &p);
    for (const MethodInfo& m : c->methods_) methodIndex_.try_emplace(m.name, &m);
  }
  indexed_ = true;
}

const PropertyInfo* ClassInfo::findProperty(std::string_view name) const {
  buildLookup();
  auto it = propertyIndex_.find(name);
  return it == propertyIndex_.end() ? nullptr : it->second;
}

const MethodInfo* ClassInfo::findMethod(std::string_view name) const {
  buildLookup();
  auto it = methodIndex_.find(name);
  return it == methodIndex_.end() ? nullptr : it->second;
}

const PropertyInfo* ClassInfo::findStaticProperty(std::string_view name) const {
  auto it = std::find_if(staticProperties_.begin(), staticProperties_.end(),
                         [&](const PropertyInfo& p) { return p.name == name; });
  return it == staticProperties_.end() ? nullptr : &*it;
}

const MethodInfo* ClassInfo::findStaticMethod(std::string_view name) const {
  auto it = std::find_if(staticMethods_.begin(), staticMethods_.end(),
                         [&](const MethodInfo& m) { return m.name == name; });
  return it == staticMethods_.end() ? nullptr : &*it;
}

Value ClassInfo::getProperty(std::string_view name) {
  // Statics have no object, hence the null. A write-only property falls through to the checks
  // below.
  if (const PropertyInfo* p = findStaticProperty(name); p && p->get) return p->get(nullptr);
  if (const MethodInfo* m = findStaticMethod(name)) return m->bind(nullptr);
  if (name == "prototype" || name == "length") return Value();
  raise<ReferenceError>("Property " + std::string(name) + " not found on " + qualifiedName_ +
                            " and there is no default value.",
                        1069);
}

void ClassInfo::setProperty(std::string_view name, const Value& value) {
  const PropertyInfo* p = findStaticProperty(name);
  if (p && p->set) return p->set(nullptr, value);
  if (p)
    raise<ReferenceError>(
        "Illegal write to read-only property " + std::string(name) + " on " + qualifiedName_ + ".",
        1074);
  // Reached for unknown names and also for static methods, which cannot be assigned.
  raise<ReferenceError>(
      "Cannot create property " + std::string(name) + " on " + qualifiedName_ + ".", 1056);
}

bool ClassInfo::hasProperty(std::string_view name) const {
  return findStaticProperty(name) || findStaticMethod(name);
}

void ClassInfo::addProperty(PropertyInfo p, bool isStatic) {
  (isStatic ? staticProperties_ : properties_).push_back(std::move(p));
}

void ClassInfo::addMethod(MethodInfo m, bool isStatic) {
  (isStatic ? staticMethods_ : methods_).push_back(std::move(m));
}

RUNTIME_DEFINE_CLASS(ClassInfo, "Class", c.base<Object>())
const ClassInfo& ClassInfo::classInfo() const {
  return staticClassInfo();
}

std::string PropertyInfo::typeName() const {
  // The class is resolved only when its name is asked for, so describing a class does not force
  // describing the classes of its members, which may refer back to it.
  return typeClass ? typeClass().qualifiedName() : type;
}

const ClassInfo* ClassInfo::forName(std::string_view name) {
  Registry& r = registry();
  std::string qualified = toQualified(name);
  auto it = r.byName.find(qualified);
  if (it != r.byName.end()) return it->second;
  // Describe the classes registered but not used yet, then look again.
  auto pending = std::move(r.pending);
  r.pending.clear();
  // Iterates a local list because a getter may itself reach the registry and change `pending`. A
  // class already in use just returns its existing description.
  for (auto getter : pending) getter();
  it = r.byName.find(qualified);
  return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassInfo::allClasses() {
  forName("");  // describes every registered class
  Registry& r = registry();
  return {r.ordered.begin(), r.ordered.end()};
}

ClassInfo& detail::publishClass(std::unique_ptr<ClassInfo> info) {
  Registry& r = registry();
  // The registry keeps the first reference: a published class lives for the whole run, while one
  // made elsewhere goes with its last reference.
  ClassInfo* c = info.release();
  // A second class under the same name replaces the first in `byName`, while `ordered` keeps both.
  r.byName[c->qualifiedName()] = c;
  r.ordered.push_back(c);
  return *c;
}

// Called by static registrars, so it only stores the pointer; the registry is made on first use,
// whatever order the source files initialize in.
void detail::registerClassGetter(const ClassInfo& (*getter)()) {
  registry().pending.push_back(getter);
}

}  // namespace runtime
