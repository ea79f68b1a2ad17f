#include "xmlmapper/AbstractSingleValueConverter.h"

#include "xmlmapper/ConversionException.h"

namespace xmlmapper {

std::optional<std::string> AbstractSingleValueConverter::toString(const runtime::Value& obj) {
  if (obj.isNullish()) return std::nullopt;
  return obj.toString();
}

void AbstractSingleValueConverter::badText(const std::string& str, const std::string& kind) {
  throw runtime::Exception(runtime::Value(
      runtime::make<ConversionException>("Cannot convert \"" + str + "\" to " + kind + ".", 0)));
}

RUNTIME_DEFINE_CLASS(AbstractSingleValueConverter, "xmlmapper::AbstractSingleValueConverter",
                     c.base<runtime::Object>())

}  // namespace xmlmapper
