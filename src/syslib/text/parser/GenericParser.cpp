/*
 * Scans a text held as UTF-16, so a position counts units and a character beyond U+FFFF takes two.
 */
#include "syslib/text/parser/GenericParser.h"

namespace syslib::text::parser {

GenericParser::GenericParser(const std::string& source) : _source(runtime::toUtf16(source)) {}

// Advances even past the end: after three reads of "ab", `pos` is 3 and `ch` is empty.
std::string GenericParser::next() {
  ch = getChar();
  ++pos;
  return ch;
}

std::string GenericParser::getCharAt(uint32_t at) const {
  return at < _source.size() ? runtime::toUtf8(_source.substr(at, 1)) : std::string();
}

// The limit is 255, not 127, and only the first unit counts.
bool GenericParser::isASCII(const std::string& c) {
  std::u16string s = runtime::toUtf16(c);
  return !s.empty() && s[0] <= 255;
}

bool GenericParser::isUnicode(const std::string& c) {
  std::u16string s = runtime::toUtf16(c);
  return !s.empty() && s[0] > 255;
}

RUNTIME_DEFINE_CLASS(GenericParser, "system.text.parser::GenericParser",
                     c.base<runtime::Object>().factory<std::string>())

}  // namespace syslib::text::parser
