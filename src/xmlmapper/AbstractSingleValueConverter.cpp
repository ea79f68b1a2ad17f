/*
 * Gives single-value converters a default text form and a shared warning for text they cannot
 * read.
 */
#include "xmlmapper/AbstractSingleValueConverter.h"

#include "runtime/core/Trace.h"

namespace xmlmapper {

std::optional<std::string> AbstractSingleValueConverter::toString(const runtime::Value& obj) {
  // Null and undefined give no text at all, which callers can tell from an empty string.
  if (obj.isNullish()) return std::nullopt;
  return obj.toString();
}

void AbstractSingleValueConverter::warnBadText(const std::string& str, const std::string& kind,
                                               const std::string& given) {
  constexpr size_t kShown = 64;  // the text comes from a file: only its start goes to the log
  // The limit counts bytes: 64 are shown whole, 65 become the first 64 plus "...".
  std::string shown = str.size() > kShown ? str.substr(0, kShown) + "..." : str;
  runtime::warnLine("[xmlmapper] Warning: \"" + shown + "\" is no " + kind + "; read as " + given +
                    ".");
}

RUNTIME_DEFINE_CLASS(AbstractSingleValueConverter, "xmlmapper::AbstractSingleValueConverter",
                     c.base<runtime::Object>())

}  // namespace xmlmapper
