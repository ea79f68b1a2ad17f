/*
 * Classifies and converts a single UTF-16 unit by comparing its code with fixed ASCII ranges. The
 * tests come in two forms: the instance ones read `_c`, and the static ones take a text and an
 * index, load the shared scratch object through `at` and run the instance test on it. Two macro
 * tables of names and codes are expanded several times, to declare the named constants, to define
 * them and to fill the lists, so one new table entry reaches all three places.
 */
#pragma once

#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"

// The named characters: the 33 controls, then the 33 printable ASCII symbols.
#define SYSLIB_CHAR_CONTROLS(X)                                                              \
  X(NUL, 0x00)                                                                               \
  X(SOH, 0x01) X(STX, 0x02) X(ETX, 0x03) X(EOT, 0x04) X(ENQ, 0x05) X(ACK, 0x06) X(BEL, 0x07) \
      X(BS, 0x08) X(TAB, 0x09) X(LF, 0x0A) X(VT, 0x0B) X(FF, 0x0C) X(CR, 0x0D) X(SO, 0x0E)   \
          X(SI, 0x0F) X(DLE, 0x10) X(DC1, 0x11) X(DC2, 0x12) X(DC3, 0x13) X(DC4, 0x14)       \
              X(NAK, 0x15) X(SYN, 0x16) X(ETB, 0x17) X(CAN, 0x18) X(EM, 0x19) X(SUB, 0x1A)   \
                  X(ESC, 0x1B) X(FS, 0x1C) X(GS, 0x1D) X(RS, 0x1E) X(US, 0x1F) X(DEL, 0x7F)
// The order of the entries is the order of the list that symbols() returns.
#define SYSLIB_CHAR_SYMBOLS(X)                                                                 \
  X(space, 0x20)                                                                               \
  X(exclamationPoint, 0x21) X(quotationMarks, 0x22) X(numberSign, 0x23) X(dollarSign, 0x24)    \
      X(percent, 0x25) X(ampersand, 0x26) X(apostrophe, 0x27) X(openingParenthesis, 0x28)      \
          X(closingParenthesis, 0x29) X(asterisk, 0x2A) X(plus, 0x2B) X(comma, 0x2C)           \
              X(minus, 0x2D) X(period, 0x2E) X(slash, 0x2F) X(colon, 0x3A) X(semiColon, 0x3B)  \
                  X(lessThan, 0x3C) X(equals, 0x3D) X(greaterThen, 0x3E) X(questionMark, 0x3F) \
                      X(commercialAt, 0x40) X(openingBracket, 0x5B) X(backslash, 0x5C)         \
                          X(closingBracket, 0x5D) X(circumflex, 0x5E) X(underline, 0x5F)       \
                              X(graveAccent, 0x60) X(openingBrace, 0x7B) X(pipe, 0x7C)         \
                                  X(closingBrace, 0x7D) X(tilde, 0x7E)

namespace syslib {

// One 16-bit character (or none, when taken beyond the end of a text) and its classification.
class Char : public runtime::Object {
  RUNTIME_CLASS
 public:
  // The index counts UTF-16 units, not bytes: in "éa", where é takes two bytes of UTF-8, index 1
  // is the a.
  explicit Char(const std::string& str = "", uint32_t index = 0);

  // Returns a new object and leaves this one unchanged.
  Char* toLower() const;
  bool isASCII(bool extended = false) const;
  std::string toOctal() const;
  bool isControl() const;
  bool isUpper() const { return inRange(u'A', u'Z'); }
  // Codes above 255 only: é (0xE9) does not pass, € (0x20AC) does.
  bool isUnicode() const { return !_c.empty() && _c[0] > 255; }
  bool isHexDigit() const { return isDigit() || inRange(u'A', u'F') || inRange(u'a', u'f'); }
  // NaN for the empty character.
  double code() const;
  // Leaves exactly one character whatever the number, so it cannot produce the empty one.
  void setCode(double code);
  std::string value() const;
  void setValue(const std::string& value);
  bool isDigit() const { return inRange(u'0', u'9'); }
  bool isWhiteSpace() const;
  // Gives the text, where toNumber gives the code: for the character '7' that is "7" here and 55
  // there.
  runtime::Value valueOf() const override { return value(); }
  bool isContained(const std::string& charset) const;
  double toNumber() const { return code(); }
  std::string toString() const override { return value(); }
  Char* toUpper() const;
  // ASCII letters only, so é is not a letter here.
  bool isLetter() const { return isUpper() || isLower(); }
  bool isSymbol() const;
  bool isLower() const { return inRange(u'a', u'z'); }
  bool isLetterOrDigit() const { return isLetter() || isDigit(); }
  std::string toHexadecimal() const;

  static runtime::Ref<Char> fromNumber(double num);
  // Shared lists of the 26 letters, made on first use.
  static const runtime::Ref<runtime::Array>& alphabetics();
  static const runtime::Ref<runtime::Array>& alphabeticsUpper();
  // Follows the table order, so DEL (0x7F) comes last, directly after US (0x1F).
  static const runtime::Ref<runtime::Array>& controls();
  static const runtime::Ref<runtime::Array>& symbols();

#define SYSLIB_CHAR_DECLARE(name, code) static const runtime::Ref<Char>& name();
  // Declares one static accessor per table entry. The tables stay defined after the helper macro
  // is removed, because the source file expands them again.
  SYSLIB_CHAR_CONTROLS(SYSLIB_CHAR_DECLARE)
  SYSLIB_CHAR_SYMBOLS(SYSLIB_CHAR_DECLARE)
#undef SYSLIB_CHAR_DECLARE

  // The tests on the character of `c` at `index` (the empty character past the end).
  static bool isControl(const std::string& c, uint32_t index = 0) {
    // The scratch character is read to the end before the bool is returned, so the next static
    // test may overwrite it.
    return at(c, index).isControl();
  }
  static bool isSymbol(const std::string& c, uint32_t index = 0) {
    return at(c, index).isSymbol();
  }
  static bool isWhiteSpace(const std::string& c, uint32_t index = 0) {
    return at(c, index).isWhiteSpace();
  }
  static bool isDigit(const std::string& c, uint32_t index = 0) {
    return at(c, index).isDigit();
  }
  static bool isHexDigit(const std::string& c, uint32_t index = 0) {
    return at(c, index).isHexDigit();
  }
  static bool isUpper(const std::string& c, uint32_t index = 0) {
    return at(c, index).isUpper();
  }
  static bool isLower(const std::string& c, uint32_t index = 0) {
    return at(c, index).isLower();
  }
  static bool isLetter(const std::string& c, uint32_t index = 0) {
    return at(c, index).isLetter();
  }
  static bool isLetterOrDigit(const std::string& c, uint32_t index = 0) {
    return at(c, index).isLetterOrDigit();
  }
  // The index has no default here, and a bool in second place would be taken for it: isASCII(text,
  // true) tests the character at index 1.
  static bool isASCII(const std::string& c, uint32_t index, bool extended = false) {
    return at(c, index).isASCII(extended);
  }
  static bool isUnicode(const std::string& c, uint32_t index = 0) {
    return at(c, index).isUnicode();
  }
  // Tests one character against a set: index 1 of "a-b" with the set "+-" gives true.
  static bool isContained(const std::string& c, uint32_t index, const std::string& charset = "") {
    return at(c, index).isContained(charset);
  }

 private:
  // Both ends belong to the range, so isDigit accepts '0' and '9' themselves. The empty character
  // is in no range, which spares the tests built on this their own check.
  bool inRange(char16_t low, char16_t high) const {
    return !_c.empty() && _c[0] >= low && _c[0] <= high;
  }
  // The shared scratch character, set to the character of `c` at `index`.
  static Char& at(const std::string& c, uint32_t index);
  static runtime::Ref<runtime::Array> listOf(std::initializer_list<runtime::Ref<Char>> chars);

  // May be empty, so test that before reading `_c[0]`. A character above 0xFFFF takes two units
  // and is not held whole; an index picks one half of it.
  std::u16string _c;
};

}  // namespace syslib
