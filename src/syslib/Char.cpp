/*
 * Converts between UTF-8 text, character codes and the UTF-16 unit that a Char keeps. Text is
 * turned into UTF-16 before it is indexed. The static tests work through the scratch object of at,
 * while the named constants and the lists are made on first use and then kept.
 */
#include "syslib/Char.h"

#include <cmath>

#include "runtime/core/Conversions.h"
#include "syslib/Strings.h"

namespace syslib {

using runtime::Ref;
using runtime::toUtf16;
using runtime::toUtf8;

namespace {

Ref<Char> charOf(char16_t code) {
  return Char::fromNumber(code);
}

}  // namespace

Char::Char(const std::string& str, uint32_t index) {
  std::u16string s = toUtf16(str);
  if (index < s.size()) _c = s.substr(index, 1);
}

Char* Char::toLower() const {
  auto c = runtime::make<Char>();
  c->_c = Strings::toLower(_c);
  return c.detach();
}

Char* Char::toUpper() const {
  auto c = runtime::make<Char>();
  c->_c = Strings::toUpper(_c);
  return c.detach();
}

bool Char::isASCII(bool extended) const {
  return !_c.empty() && _c[0] < (extended ? 255 : 128);
}

bool Char::isControl() const {
  return !_c.empty() && (_c[0] < 0x20 || _c[0] == 0x7F);
}

// The four ranges are the printable ASCII codes around the digits and letters: before '0', between
// '9' and 'A', between 'Z' and 'a', and after 'z'. The space, 0x20, is included.
bool Char::isSymbol() const {
  return inRange(0x20, 0x2F) || inRange(0x3A, 0x40) || inRange(0x5B, 0x60) || inRange(0x7B, 0x7E);
}

bool Char::isWhiteSpace() const {
  for (const auto& w : Strings::whiteSpaceChars())
    if (!_c.empty() && w == _c) return true;
  return false;
}

bool Char::isContained(const std::string& charset) const {
  return !_c.empty() && toUtf16(charset).find(_c[0]) != std::u16string::npos;
}

double Char::code() const {
  return _c.empty() ? NAN : _c[0];
}

void Char::setCode(double code) {
  // Only the low 16 bits are kept: 65601 is 0x10041 and becomes 0x41, 'A'.
  _c = std::u16string(1, static_cast<char16_t>(runtime::toUint32(code) & 0xFFFF));
}

std::string Char::value() const {
  return toUtf8(_c);
}

void Char::setValue(const std::string& value) {
  // Text beyond the first UTF-16 unit is dropped, and an empty text leaves the empty character.
  _c = toUtf16(value).substr(0, 1);
}

std::string Char::toHexadecimal() const {
  std::string hex = runtime::numberToString(code(), 16);
  // Pads to two digits but does not cut: code 10 gives "0a", and 0x20AC gives all four digits.
  return hex.size() == 1 ? "0" + hex : hex;
}

std::string Char::toOctal() const {
  // Pads to three digits: code 9 is "11" in octal and gives "011".
  std::string octal = runtime::numberToString(code(), 8);
  while (octal.size() < 3) octal = "0" + octal;
  return octal;
}

Ref<Char> Char::fromNumber(double num) {
  auto c = runtime::make<Char>();
  c->setCode(num);
  return c;
}

Char& Char::at(const std::string& c, uint32_t index) {
  // One object serves every call, so a result must be used before the next call overwrites it.
  static Ref<Char> scratch = runtime::make<Char>();
  std::u16string s = toUtf16(c);
  scratch->_c = index < s.size() ? s.substr(index, 1) : std::u16string();
  return *scratch;
}

Ref<runtime::Array> Char::listOf(std::initializer_list<Ref<Char>> chars) {
  auto list = runtime::make<runtime::Array>();
  for (const auto& c : chars) list->push(runtime::Value(c));
  return list;
}

const Ref<runtime::Array>& Char::alphabetics() {
  static Ref<runtime::Array> list = Strings::splitToChars("abcdefghijklmnopqrstuvwxyz", "toString");
  return list;
}

const Ref<runtime::Array>& Char::alphabeticsUpper() {
  static Ref<runtime::Array> list =
      Strings::splitToChars("abcdefghijklmnopqrstuvwxyz", "toUpperCase");
  return list;
}

// Each accessor makes its character at the first call and returns that same object afterwards, so
// changing it changes the constant for all its users.
#define SYSLIB_CHAR_DEFINE(name, code)              \
  const Ref<Char>& Char::name() {                   \
    static const Ref<Char> constant = charOf(code); \
    return constant;                                \
  }
SYSLIB_CHAR_CONTROLS(SYSLIB_CHAR_DEFINE)
SYSLIB_CHAR_SYMBOLS(SYSLIB_CHAR_DEFINE)
#undef SYSLIB_CHAR_DEFINE

#define SYSLIB_CHAR_ITEM(name, code) name(),
const Ref<runtime::Array>& Char::controls() {
  // The items are accessor calls, so the list holds the very objects that the named constants
  // return.
  static Ref<runtime::Array> list = listOf({SYSLIB_CHAR_CONTROLS(SYSLIB_CHAR_ITEM)});
  return list;
}

const Ref<runtime::Array>& Char::symbols() {
  static Ref<runtime::Array> list = listOf({SYSLIB_CHAR_SYMBOLS(SYSLIB_CHAR_ITEM)});
  return list;
}
#undef SYSLIB_CHAR_ITEM

RUNTIME_DEFINE_CLASS(Char, "system::Char",
                     c.base<runtime::Object>().factory<std::string, uint32_t>().accessor(
                         "code", &Char::code, &Char::setCode))

}  // namespace syslib
