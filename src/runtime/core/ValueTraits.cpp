/*
 * Raises the error for a value that cannot become the wanted C++ type, naming that type in the
 * form script class names use.
 */
#include "runtime/core/ValueTraits.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "runtime/core/Reflect.h"

namespace runtime {

std::string coercionTargetName(const std::type_info& t) {
  int status = 0;
  // The demangler allocates its result with malloc, so it must be released with free and not
  // delete.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
  // A failed demangling leaves no text, so the raw type name is used instead.
  std::string text = status == 0 ? name.get() : t.name();
  // "engine::display::Sprite" reads "engine.display::Sprite", like a qualified class name.
  size_t last = text.rfind("::");
  if (last == std::string::npos) return text;
  std::string package = text.substr(0, last);
  for (size_t p; (p = package.find("::")) != std::string::npos;) package.replace(p, 2, ".");
  return package + text.substr(last);
}

void throwCoercionError(const Value& v, const std::type_info& target) {
  raise<TypeError>("Type Coercion failed: cannot convert " + v.toString() + " to " +
                       coercionTargetName(target) + ".",
                   1034);
}

}  // namespace runtime
