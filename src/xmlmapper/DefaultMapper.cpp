#include "xmlmapper/DefaultMapper.h"

#include "runtime/core/Error.h"

namespace xmlmapper {

Class DefaultMapper::realClass(const std::string& elementName) {
  try {
    return TypeRegistry::classByName(convertToFlexClassName(elementName));
  } catch (const runtime::Exception&) {
    // A name that names no class is not an error: the caller gets the absent class.
    return nullptr;
  }
}

std::string DefaultMapper::serializedClass(Class type) {
  std::string name = TypeRegistry::qualifiedName(type);
  size_t at = name.find("::");
  return at == std::string::npos ? name : name.replace(at, 2, ".");
}

std::string DefaultMapper::convertToFlexClassName(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.find("::") != std::string::npos) return name;
  return name.substr(0, dot) + "::" + name.substr(dot + 1);
}

RUNTIME_DEFINE_CLASS(DefaultMapper, "xmlmapper::DefaultMapper", c.base<runtime::Object>())

}  // namespace xmlmapper
