/*
 * Claims the string class for text conversion; isKind raises for a type the registry may not
 * construct.
 */
#include "xmlmapper/StringConverter.h"

#include "runtime/core/Reflect.h"

namespace xmlmapper {

bool StringConverter::canConvert(Class type) {
  return TypeRegistry::isKind(type, &runtime::stringClass());
}

RUNTIME_DEFINE_CLASS(StringConverter, "xmlmapper::StringConverter",
                     c.base<AbstractSingleValueConverter>().factory())

}  // namespace xmlmapper
