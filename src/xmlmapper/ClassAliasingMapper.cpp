/*
 * Translates between element names and classes through registered aliases, passing what it does
 * not know to the wrapped mapper. Reading looks names up in nameToType, which both kinds of alias
 * fill. Writing tries classToName for the exact class first, then typeToName for a compatible
 * type. The maps hold qualified class names rather than classes, so a lookup has to resolve the
 * name again.
 */
#include "xmlmapper/ClassAliasingMapper.h"

#include <utility>

namespace xmlmapper {

using runtime::Value;
using syslib::data::maps::HashMap;

ClassAliasingMapper::ClassAliasingMapper(runtime::Ref<IMapper> wrapped)
    : MapperWrapper(std::move(wrapped)),
      typeToName(runtime::make<HashMap>()),
      nameToType(runtime::make<HashMap>()),
      knownAttributes(runtime::make<syslib::data::sets::HashSet>()),
      classToName(runtime::make<HashMap>()) {}

bool ClassAliasingMapper::aliasIsAttribute(const std::string& name) {
  return nameToType->containsKey(name);
}

// Matches whole words with case: "int" gives int and "long" gives Number, but "Boolean" is not in
// the table and gives null.
Class ClassAliasingMapper::primitiveClassNamed(const std::string& name) {
  static const std::pair<const char*, const char*> table[] = {
      {"boolean", "Boolean"},    {"byte", "int"},     {"char", "String"},
      {"short", "int"},          {"int", "int"},      {"long", "Number"},
      {"big-decimal", "Number"}, {"float", "Number"}, {"double", "Number"}};
  for (const auto& [word, className] : table)
    if (name == word) return TypeRegistry::classByName(className);
  return nullptr;
}

void ClassAliasingMapper::addClassAttributeAlias(const std::string& name, Class type) {
  addClassAlias(name, type);
  knownAttributes->add(name);
}

void ClassAliasingMapper::addTypeAlias(const std::string& name, Class type) {
  nameToType->put(name, TypeRegistry::qualifiedName(type));
  typeToName->put(TypeRegistry::qualifiedName(type), name);
}

void ClassAliasingMapper::addClassAlias(const std::string& name, Class type) {
  // Two aliases for one class both read back to it, but only the one added last is written.
  nameToType->put(name, TypeRegistry::qualifiedName(type));
  classToName->put(TypeRegistry::qualifiedName(type), name);
}

bool ClassAliasingMapper::temTypeAsAttribute(Class clazz) {
  // Only class aliases count here; a type alias does not make this true.
  return classToName->containsKey(TypeRegistry::qualifiedName(clazz));
}

Class ClassAliasingMapper::realClass(const std::string& elementName) {
  if (!nameToType->containsKey(elementName)) return MapperWrapper::realClass(elementName);
  std::string className = nameToType->get(elementName).toString();
  // The table is asked about the class name behind the alias, not the element name. An alias for
  // int resolves here, while one for a.b::C goes on to the wrapped mapper.
  if (Class primitive = primitiveClassNamed(className)) return primitive;
  return MapperWrapper::realClass(className);
}

std::string ClassAliasingMapper::serializedClass(Class type) {
  Value alias = classToName->get(TypeRegistry::qualifiedName(type));
  if (alias.isString()) return alias.asString();
  auto keys = typeToName->getKeys();
  // The exact alias has to be tried before this loop, or a supertype's alias could hide it. When
  // several type aliases fit, the order of the map's keys decides.
  for (const Value& key : keys->items())
    if (TypeRegistry::isSubtype(type, TypeRegistry::classByName(key.toString())))
      return typeToName->get(key).toString();
  return MapperWrapper::serializedClass(type);
}

RUNTIME_DEFINE_CLASS(ClassAliasingMapper, "xmlmapper::ClassAliasingMapper", c.base<MapperWrapper>())

}  // namespace xmlmapper
