/*
 * Converts numbers to text and back, giving absent values and NaN no text at all.
 */
#include "xmlmapper/NumberConverter.h"

#include <cmath>

#include "runtime/core/Conversions.h"
#include "runtime/core/Reflect.h"

namespace xmlmapper {

// Number, int and uint all pass, since isSubtype counts both integer classes as Numbers; a type
// the registry may not construct raises instead of giving false.
bool NumberConverter::canConvert(Class type) {
  return TypeRegistry::isKind(type, &runtime::numberClass());
}

std::optional<std::string> NumberConverter::toString(const runtime::Value& obj) {
  if (obj.isNullish() || std::isnan(obj.toNumber())) return std::nullopt;
  return obj.toString();
}

runtime::Value NumberConverter::fromString(const std::string& str) {
  double d = runtime::toNumber(str);
  if (!std::isnan(d)) return d;
  warnBadText(str, "Number", "0");
  return 0;
}

RUNTIME_DEFINE_CLASS(NumberConverter, "xmlmapper::NumberConverter",
                     c.base<AbstractSingleValueConverter>().factory())

}  // namespace xmlmapper
