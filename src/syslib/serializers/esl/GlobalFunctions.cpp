/*
 * Implements URI escaping, the older escape and unescape pair, and the XML name test. Text is
 * converted to UTF-16 units, handled unit by unit, and converted back to UTF-8. The four URI
 * functions share encode and decode, differing in the characters they leave alone, and raise a
 * URIError on malformed input. escape and unescape work on single units and have no such failure.
 */
#include "syslib/serializers/esl/GlobalFunctions.h"

#include <string_view>

#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"

namespace syslib::serializers::esl {

namespace {

constexpr std::string_view kUnreserved =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.!~*'()";
constexpr std::string_view kReserved = ";/?:@&=+$,#";
constexpr char kHex[] = "0123456789ABCDEF";

bool isHighSurrogate(char32_t c) {
  return c >= 0xD800 && c < 0xDC00;
}
bool isLowSurrogate(char32_t c) {
  return c >= 0xDC00 && c < 0xE000;
}

// The range test must come before the cast: U+0141 cut down to one byte would be 0x41 and pass for
// 'A'.
bool inSet(std::string_view set, char32_t c) {
  return c < 0x80 && set.find(static_cast<char>(c)) != std::string_view::npos;
}

[[noreturn]] void malformed(const char* function) {
  runtime::raise<runtime::URIError>(std::string("Invalid URI passed to ") + function + " function.",
                                    1052);
}

void appendByte(std::u16string& out, unsigned byte) {
  out += u'%';
  out += static_cast<char16_t>(kHex[byte >> 4]);
  out += static_cast<char16_t>(kHex[byte & 0xF]);
}

// ASCII takes one byte; larger values take a lead byte plus one to three bytes of six bits each.
// U+20AC needs two continuation bytes: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give %E2%82%AC.
void appendUtf8Escaped(std::u16string& out, char32_t cp) {
  if (cp < 0x80) return appendByte(out, cp);
  int continuation = cp < 0x800 ? 1 : cp < 0x10000 ? 2 : 3;
  static constexpr unsigned kLead[] = {0, 0xC0, 0xE0, 0xF0};
  appendByte(out, kLead[continuation] | (cp >> (6 * continuation)));
  for (int i = continuation - 1; i >= 0; --i) appendByte(out, 0x80 | ((cp >> (6 * i)) & 0x3F));
}

std::string encode(const std::string& text, std::string_view unescaped, const char* function) {
  std::u16string in = runtime::toUtf16(text), out;
  for (size_t k = 0; k < in.size(); ++k) {
    char32_t c = in[k];
    if (inSet(unescaped, c)) {
      out += static_cast<char16_t>(c);
      continue;
    }
    // A low surrogate here has no high one before it, since a valid pair is consumed together
    // below. For D83D DE00 the sum is 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (isLowSurrogate(c)) malformed(function);
    if (isHighSurrogate(c)) {
      if (k + 1 >= in.size() || !isLowSurrogate(in[k + 1])) malformed(function);
      c = 0x10000 + ((c - 0xD800) << 10) + (in[++k] - 0xDC00);
    }
    appendUtf8Escaped(out, c);
  }
  return runtime::toUtf8(out);
}

int hexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of `digits` hexadecimal digits at `at`, or -1.
int hexAt(const std::u16string& s, size_t at, size_t digits) {
  // Callers ask for at most four digits, so the result fits an int and -1 stays free to mean
  // failure.
  if (at + digits > s.size()) return -1;
  int v = 0;
  for (size_t i = 0; i < digits; ++i) {
    int d = hexValue(s[at + i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// The byte of the "%XX" at `at`.
unsigned escapedByte(const std::u16string& s, size_t at, const char* function) {
  if (s[at] != u'%') malformed(function);
  int byte = hexAt(s, at + 1, 2);
  if (byte < 0) malformed(function);
  return static_cast<unsigned>(byte);
}

std::string decode(const std::string& text, std::string_view reserved, const char* function) {
  std::u16string in = runtime::toUtf16(text), out;
  for (size_t k = 0; k < in.size(); ++k) {
    if (in[k] != u'%') {
      out += in[k];
      continue;
    }
    size_t start = k;
    unsigned lead = escapedByte(in, k, function);
    // Leaves k on the last digit of the escape, so k + 1 is where the next '%' must stand and the
    // loop's own step moves past the sequence.
    k += 2;
    char32_t cp = lead;
    if (lead >= 0x80) {
      int continuation = lead >= 0xF0 && lead < 0xF8   ? 3
                         : lead >= 0xE0 && lead < 0xF0 ? 2
                         : lead >= 0xC0 && lead < 0xE0 ? 1
                                                       : 0;
      if (continuation == 0) malformed(function);
      // The mask keeps the payload bits of the lead byte: five, four or three for one, two or
      // three continuation bytes. In %C3%A9 the lead gives 3, and (3 << 6) | 0x29 is 0xE9.
      cp = lead & (0x3F >> continuation);
      for (int i = 0; i < continuation; ++i) {
        if (k + 1 >= in.size()) malformed(function);
        unsigned byte = escapedByte(in, k + 1, function);
        if ((byte & 0xC0) != 0x80) malformed(function);
        cp = (cp << 6) | (byte & 0x3F);
        k += 3;
      }
      static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
      // Refuses values written with more bytes than they need, such as %C0%AF for 0x2F, along with
      // surrogates and values beyond Unicode.
      if (cp < kSmallest[continuation] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
        malformed(function);
    }
    // A reserved character keeps its escape exactly as written, letter case included, so decodeURI
    // leaves %2f as %2f and does not turn data into a separator.
    if (inSet(reserved, cp)) {
      out.append(in, start, k + 1 - start);
    } else if (cp >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return runtime::toUtf8(out);
}

bool isNameStart(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) ||
         (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNamePart(char32_t c) {
  return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

}  // namespace

std::string GlobalFunctions::encodeURI(const std::string& uri) {
  // The '%' sign is in neither set, so it is escaped too: "%20" becomes "%2520". Reserved
  // characters stay as they are here, while encodeURIComponent writes '/' as %2F.
  static const std::string unescaped = std::string(kUnreserved) + std::string(kReserved);
  return encode(uri, unescaped, "encodeURI");
}

std::string GlobalFunctions::encodeURIComponent(const std::string& component) {
  return encode(component, kUnreserved, "encodeURIComponent");
}

std::string GlobalFunctions::decodeURI(const std::string& uri) {
  return decode(uri, kReserved, "decodeURI");
}

std::string GlobalFunctions::decodeURIComponent(const std::string& component) {
  return decode(component, "", "decodeURIComponent");
}

// Each unit is escaped separately, so unpaired surrogates are accepted. U+00E9 becomes %E9, U+20AC
// becomes %u20AC, and a surrogate pair becomes two %u escapes.
std::string GlobalFunctions::escape(const std::string& text) {
  constexpr std::string_view kKept =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789@*_+-./";
  std::u16string out;
  for (char16_t c : runtime::toUtf16(text)) {
    if (inSet(kKept, c)) {
      out += c;
    } else if (c < 0x100) {
      appendByte(out, c);
    } else {
      out += u"%u";
      for (int shift = 12; shift >= 0; shift -= 4)
        out += static_cast<char16_t>(kHex[(c >> shift) & 0xF]);
    }
  }
  return runtime::toUtf8(out);
}

std::string GlobalFunctions::unescape(const std::string& text) {
  std::u16string in = runtime::toUtf16(text), out;
  for (size_t k = 0; k < in.size(); ++k) {
    int unit = -1;
    if (in[k] == u'%') {
      bool wide = k + 1 < in.size() && in[k + 1] == u'u';
      unit = wide ? hexAt(in, k + 2, 4) : hexAt(in, k + 1, 2);
      // k moves only when the digits were valid. After a bad or cut-off escape it still points at
      // the '%', which is copied as ordinary text, and the characters behind it follow in later
      // rounds.
      if (unit >= 0) k += wide ? 5 : 2;
    }
    out += unit >= 0 ? static_cast<char16_t>(unit) : in[k];
  }
  return runtime::toUtf8(out);
}

bool GlobalFunctions::isXMLName(const runtime::Value& value) {
  if (value.isUndefined()) return false;
  std::u16string name = runtime::toUtf16(value.toString());
  if (name.empty()) return false;
  for (size_t k = 0; k < name.size(); ++k) {
    // Saved before k can step over a low surrogate; otherwise a pair at the start would be tested
    // by the looser rule for later characters. An unpaired surrogate lies in none of the ranges
    // and gives false.
    bool first = k == 0;
    char32_t c = name[k];
    if (isHighSurrogate(c) && k + 1 < name.size() && isLowSurrogate(name[k + 1]))
      c = 0x10000 + ((c - 0xD800) << 10) + (name[++k] - 0xDC00);
    if (!(first ? isNameStart(c) : isNamePart(c))) return false;
  }
  return true;
}

}  // namespace syslib::serializers::esl
