#pragma once

#include <optional>
#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Function.h"
#include "syslib/reflection/ClassInfo.h"

namespace syslib {

// Class names, lookups, method lists and construction over the runtime's class information.
// Two notations: the qualified name "a.b::C" and the class path "a.b.C".
class Reflection {
 public:
  static std::string getClassName(const runtime::Value& o, bool path = false);
  static std::string getClassPath(const runtime::Value& o);
  // Empty for a class outside any package.
  static std::optional<std::string> getClassPackage(const runtime::Value& o);
  // The root class has no superclass: these raise the null-reference error for it.
  static std::string getSuperClassName(const runtime::Value& o);
  static std::string getSuperClassPath(const runtime::Value& o);
  static std::optional<std::string> getSuperClassPackage(const runtime::Value& o);

  // Either notation; a name without a definition raises the lookup error (ReferenceError).
  static const runtime::ClassInfo* getClassByName(const std::string& name);
  static bool hasClassByName(const std::string& name);
  static runtime::Value getDefinitionByName(const std::string& name);
  static runtime::Ref<runtime::Function> getMethodByName(const runtime::Value& o,
                                                         const std::string& name);
  static runtime::Ref<runtime::Array> getClassMethods(const runtime::Value& o,
                                                      bool inherited = false);

  static runtime::Ref<reflection::TypeInfo> getTypeInfo(const runtime::Value& o);
  // The filters are FilterType values or integers, or-ed together.
  static runtime::Ref<reflection::ClassInfo> getClassInfo(
      const runtime::Value& o, std::span<const runtime::Value> filters = {});

  // A new instance of `c` with up to 32 constructor arguments.
  static runtime::Value invokeClass(const runtime::ClassInfo& c,
                                    const runtime::Ref<runtime::Array>& args = nullptr);

  static std::string formatPath(const std::string& path);
  static std::string formatName(const std::string& path);
  static std::optional<std::string> formatPackage(const std::string& path);
};

}  // namespace syslib
