/*
 * Reads booleans from text by exact, case-sensitive comparison.
 */
#include "xmlmapper/BooleanConverter.h"

#include "runtime/core/Reflect.h"

namespace xmlmapper {

bool BooleanConverter::canConvert(Class type) {
  return TypeRegistry::isKind(type, &runtime::booleanClass());
}

runtime::Value BooleanConverter::fromString(const std::string& str) {
  // "TRUE" or "1" is logged and read as false, so only a text of exactly "true" gives true.
  if (str != "true" && str != "false") warnBadText(str, "Boolean", "false");
  return str == "true";
}

RUNTIME_DEFINE_CLASS(BooleanConverter, "xmlmapper::BooleanConverter",
                     c.base<AbstractSingleValueConverter>().factory())

}  // namespace xmlmapper
