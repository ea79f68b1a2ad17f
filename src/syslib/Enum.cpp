/*
 * Builds an enumeration value's source text from its class path and name, or the path alone when
 * unnamed.
 */
#include "syslib/Enum.h"

#include "syslib/Reflection.h"

namespace syslib {

std::string Enum::toSource(int) {
  std::string path = Reflection::getClassPath(runtime::Value(this));
  return _name.empty() ? path : path + "." + _name;
}

RUNTIME_DEFINE_CLASS(
    Enum, "system::Enum",
    c.base<runtime::Object>().implements<Serializable>().factory<int, std::string>())

}  // namespace syslib
