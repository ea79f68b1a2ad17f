#pragma once

#include <string>

#include "runtime/core/Value.h"

namespace syslib::serializers::esl {

// The runtime's global text functions that esl text may call: the URI coding of ECMAScript 3,
// its `escape` pair, and the XML name test. Texts are UTF-8; the coding works on UTF-16 units
// as the runtime's strings do.
class GlobalFunctions {
 public:
  // Percent-encode as UTF-8 every unit outside the URI's own characters; a lone surrogate
  // raises URIError 1052.
  static std::string encodeURI(const std::string& uri);
  static std::string encodeURIComponent(const std::string& component);
  // The reverse; an escape that is malformed or not UTF-8 raises URIError 1052. `decodeURI`
  // keeps the escapes of the URI's reserved characters.
  static std::string decodeURI(const std::string& uri);
  static std::string decodeURIComponent(const std::string& component);
  // %XX below 256, %uXXXX above; letters, digits and "@*_+-./" stay.
  static std::string escape(const std::string& text);
  // Reads %XX and %uXXXX; any other "%" stays as it is.
  static std::string unescape(const std::string& text);
  // True when the value's text is an XML name without a namespace prefix (an NCName).
  static bool isXMLName(const runtime::Value& value);
};

}  // namespace syslib::serializers::esl
