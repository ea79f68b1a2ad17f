/*
 * Keeps a process-wide, two-way table between class aliases and classes; it stores pointers, so
 * registered classes must outlive their use.
 */
#include "runtime/formats/ClassAlias.h"

#include <map>

namespace runtime {

namespace {

struct Aliases {
  std::map<std::string, const ClassInfo*, std::less<>> classByAlias;
  std::map<const ClassInfo*, std::string> aliasByClass;
};

Aliases& aliases() {
  static Aliases a;
  return a;
}

}  // namespace

void registerClassAlias(std::string alias, const ClassInfo& cls) {
  Aliases& a = aliases();
  // Copies the alias before the next line moves it away; swapping the two would lose the name.
  a.aliasByClass[&cls] = alias;
  a.classByAlias[std::move(alias)] = &cls;
}

const ClassInfo* getClassByAlias(std::string_view alias) {
  const Aliases& a = aliases();
  auto it = a.classByAlias.find(alias);
  return it == a.classByAlias.end() ? nullptr : it->second;
}

std::string aliasOf(const ClassInfo& cls) {
  const Aliases& a = aliases();
  auto it = a.aliasByClass.find(&cls);
  return it == a.aliasByClass.end() ? std::string() : it->second;
}

}  // namespace runtime
