#pragma once

#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace syslib::serializers::esl {

// The read-only global names of esl text: the built-in classes, namespaces and functions, and
// the classes registered with the runtime.
class GlobalScope {
 public:
  // The definition named by `path`, or undefined; finding it runs no code of the program.
  static runtime::Value definition(std::string_view path);
  // The shortest leading part of a dotted path that names a definition: its length (0 when none
  // does) and that definition. Only leading parts no longer than a known name are looked up, so
  // the cost does not grow with the path.
  struct Root {
    size_t length = 0;
    runtime::Value definition;
  };
  static Root root(std::string_view path);
  // The path under which a class or a built-in namespace is known; empty for any other value.
  static std::string pathOf(const runtime::Value& value);
};

}  // namespace syslib::serializers::esl
