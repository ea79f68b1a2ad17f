#pragma once

#include <string>

#include "runtime/core/Value.h"

namespace syslib::serializers::esl {

// The read-only global names of esl text: the built-in classes, namespaces and functions, and
// the classes registered with the runtime.
class GlobalScope {
 public:
  // The definition named by `path`, or undefined; finding it runs no code of the program.
  static runtime::Value definition(const std::string& path);
  // The path under which a class or a built-in namespace is known; empty for any other value.
  static std::string pathOf(const runtime::Value& value);
};

}  // namespace syslib::serializers::esl
