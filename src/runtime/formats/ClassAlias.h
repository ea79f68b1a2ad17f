#pragma once

#include <string>
#include <string_view>

#include "runtime/core/ClassInfo.h"

// Class aliases of the object form (AMF 3): a typed object is written under the alias of its
// class, and an object read under a registered alias becomes an instance of that class. Only
// registered classes are ever constructed from serialised data.
namespace runtime {

void registerClassAlias(std::string alias, const ClassInfo& cls);
// Null when nothing is registered under the alias.
const ClassInfo* getClassByAlias(std::string_view alias);
// The alias of a class, "" when it has none.
std::string aliasOf(const ClassInfo& cls);

}  // namespace runtime
