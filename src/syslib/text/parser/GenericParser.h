#pragma once

#include <string>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Conversions.h"

namespace syslib::text::parser {

// Forward-only scanner state over a text: the position and the character read last.
class GenericParser : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit GenericParser(const std::string& source = "");

  // Reads the character at pos (the empty text past the end) and advances.
  std::string next();
  std::string source() const { return runtime::toUtf8(_source); }
  std::string getChar() const { return getCharAt(pos); }
  bool hasMoreChar() const {
    return static_cast<double>(pos) <= static_cast<double>(_source.size()) - 1;
  }
  std::string getCharAt(uint32_t at) const;

  static bool isAlpha(const std::string& c) {
    return (c >= "A" && c <= "Z") || (c >= "a" && c <= "z");
  }
  static bool isDigit(const std::string& c) { return c >= "0" && c <= "9"; }
  static bool isHexDigit(const std::string& c) {
    return isDigit(c) || (c >= "A" && c <= "F") || (c >= "a" && c <= "f");
  }
  static bool isASCII(const std::string& c);
  static bool isUnicode(const std::string& c);

  uint32_t pos = 0;
  std::string ch;

 private:
  std::u16string _source;
};

}  // namespace syslib::text::parser
