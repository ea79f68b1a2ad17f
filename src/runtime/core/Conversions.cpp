/*
 * Turns script text into numbers and back, and translates between UTF-8 and UTF-16. The
 * text-to-number functions trim white space first; toNumber then requires the whole remainder to
 * be a number, while parseInt and parseFloat stop at the first character that does not fit. For
 * decimal text, decimalPrefix measures how much is a literal, and strtod sees only checked text.
 * White space trimming, toUtf16 and utf16Length share one UTF-8 decoder, so they agree on where
 * characters begin and end. The functions keep no state between calls.
 */
#include "runtime/core/Conversions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace runtime {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Decodes one code point of UTF-8; malformed bytes read as U+FFFD.
char32_t decodeUtf8(std::string_view s, size_t& i) {
  // `i` must be below the size on entry. At least one byte is consumed per call, which is what
  // ends the loops built on this function.
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the payload bits of the lead byte: 5, 4 or 3 of them when 1, 2 or 3 bytes follow. E2 82
  // AC gives 0x2, then 0x82, then 0x20AC.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is not consumed, so the next call reads it afresh: E2 41
    // gives U+FFFD, then 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string_view trimWhiteSpace(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e) {
    size_t i = b;
    if (!isWhiteSpace(decodeUtf8(s, i))) break;
    b = i;
  }
  while (e > b) {
    // Steps back to a lead byte before decoding, because a space can take several bytes: U+00A0 is
    // C2 A0.
    size_t start = e - 1;
    while (start > b && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    size_t i = start;
    if (!isWhiteSpace(decodeUtf8(s, i))) break;
    e = start;
  }
  return s.substr(b, e - b);
}

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // Above the largest radix, so parseInt's digit loop stops at such a character.
  return 99;
}

// Length of the longest prefix of `s` that is a decimal literal (digits, fraction, exponent).
size_t decimalPrefix(std::string_view s) {
  size_t i = 0;
  auto digits = [&] {
    size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - start;
  };
  size_t intDigits = digits();
  size_t fracDigits = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    fracDigits = digits();
    if (intDigits + fracDigits == 0) return 0;
  }
  if (intDigits + fracDigits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    // An exponent without digits is not part of the number: for "2e+" `i` returns to the 'e' and
    // the length is 1.
    size_t mark = i++;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) i = mark;
  }
  return i;
}

double parseDecimal(std::string_view s) {
  // strtod needs a terminating zero, which a view does not promise. The copy also keeps it from
  // reading beyond the piece the caller chose.
  std::string text(s);
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

bool isWhiteSpace(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

double toNumber(std::string_view input) {
  std::string_view s = trimWhiteSpace(input);
  if (s.empty()) return 0;
  // Tested while a sign is still in place, so "-0x10" goes on to the decimal path and gives NaN. A
  // bare "0x" does too, as only its "0" is a literal.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    double v = 0;
    for (size_t i = 2; i < s.size(); ++i) {
      int d = digitValue(s[i]);
      if (d >= 16) return kNaN;
      v = v * 16 + d;
    }
    return v;
  }
  double sign = 1;
  std::string_view body = s;
  if (body[0] == '+' || body[0] == '-') {
    sign = body[0] == '-' ? -1 : 1;
    body.remove_prefix(1);
  }
  if (body == "Infinity") return sign * kInf;
  size_t n = decimalPrefix(body);
  // A lone sign leaves nothing to read and n is 0; "12px" matches 2 of 4 characters. Both are NaN.
  if (n == 0 || n != body.size()) return kNaN;
  return sign * parseDecimal(body);
}

int32_t toInt32(double d) {
  return static_cast<int32_t>(toUint32(d));
}

uint32_t toUint32(double d) {
  if (!std::isfinite(d)) return 0;
  double t = std::trunc(d);
  double m = std::fmod(t, 4294967296.0);
  // fmod keeps the sign of its first argument, and casting a negative double to an unsigned type
  // is undefined. -1 becomes 4294967295 here, which toInt32 turns back into -1.
  if (m < 0) m += 4294967296.0;
  return static_cast<uint32_t>(m);
}

double parseInt(std::string_view input, int radix) {
  std::string_view s = trimWhiteSpace(input);
  double sign = 1;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    sign = s[0] == '-' ? -1 : 1;
    s.remove_prefix(1);
  }
  if (radix != 0 && (radix < 2 || radix > 36)) return kNaN;
  bool hexPrefix = s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
  // A prefix is skipped only where hexadecimal is possible; in radix 10, "0x1F" reads as 0. A bare
  // "0x" leaves no digits and ends as NaN.
  if ((radix == 0 || radix == 16) && hexPrefix) {
    s.remove_prefix(2);
    radix = 16;
  }
  if (radix == 0) radix = 10;
  size_t i = 0;
  double v = 0;
  while (i < s.size() && digitValue(s[i]) < radix) v = v * radix + digitValue(s[i++]);
  if (i == 0) return kNaN;
  // Up to 15 decimal digits stay below 2^53, so the running sum is exact; beyond that each step
  // could round.
  if (radix == 10 && i > 15) v = parseDecimal(s.substr(0, i));  // exact rounding for long runs
  return sign * v;
}

double parseFloat(std::string_view input) {
  std::string_view s = trimWhiteSpace(input);
  double sign = 1;
  std::string_view body = s;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    sign = body[0] == '-' ? -1 : 1;
    body.remove_prefix(1);
  }
  if (body.starts_with("Infinity")) return sign * kInf;
  size_t n = decimalPrefix(body);
  if (n == 0) return kNaN;
  return sign * parseDecimal(body.substr(0, n));
}

std::string numberToString(double d) {
  if (std::isnan(d)) return "NaN";
  // Also true for -0, which therefore prints without a sign.
  if (d == 0) return "0";
  if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
  std::string sign = d < 0 ? "-" : "";
  d = std::fabs(d);
  // Shortest round-trip digits and their decimal exponent.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  int exp10 = std::atoi(std::string(sci.substr(e + 1)).c_str());
  int k = static_cast<int>(digits.size());
  // 1234.5 arrives as "1.2345e+03": digits "12345", k = 5, exp10 = 3 and n = 4, so the point goes
  // after the fourth digit.
  int n = exp10 + 1;  // position of the decimal point relative to the digits
  std::string out;
  if (k <= n && n <= 21) {
    out = digits + std::string(static_cast<size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out = digits.substr(0, static_cast<size_t>(n)) + "." + digits.substr(static_cast<size_t>(n));
  } else if (-6 < n && n <= 0) {
    // For 0.00015 the digits are "15" and n is -3, so three zeros go between the point and the
    // digits.
    out = "0." + std::string(static_cast<size_t>(-n), '0') + digits;
  } else {
    // Reached when n is above 21 or below -5: 1.5e-7 has n = -6, which gives exponent -7 and
    // "1.5e-7".
    std::string expText = (n - 1 >= 0 ? "+" : "-") + std::to_string(std::abs(n - 1));
    out = digits.substr(0, 1);
    if (k > 1) out += "." + digits.substr(1);
    out += "e" + expText;
  }
  return sign + out;
}

std::string numberToString(double d, int radix) {
  if (radix == 10 || radix < 2 || radix > 36 || !std::isfinite(d)) return numberToString(d);
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  bool negative = d < 0;
  d = std::fabs(d);
  double ip = std::floor(d);
  double fp = d - ip;
  std::string intText;
  // Digits come out lowest first, hence the insertion at the front. The body runs at least once so
  // that 0 yields "0".
  do {
    intText.insert(intText.begin(), kDigits[static_cast<int>(std::fmod(ip, radix))]);
    ip = std::floor(ip / radix);
  } while (ip > 0);
  std::string fracText;
  // Many fractions never end in the given radix, so the digits are cut off, not rounded, after 20.
  // In radix 2, 10.5 gives "1010" and then "1".
  for (int i = 0; i < 20 && fp > 0; ++i) {
    fp *= radix;
    int digit = static_cast<int>(fp);
    fracText += kDigits[digit];
    fp -= digit;
  }
  return (negative ? "-" : "") + intText + (fracText.empty() ? "" : "." + fracText);
}

double jsMax(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return kNaN;
  // Comparison treats the two zeros as equal, so `a > b` alone would answer -0 for (0, -0). The
  // sign bit decides instead.
  if (a == 0 && b == 0) return std::signbit(a) ? b : a;
  return a > b ? a : b;
}

double jsMin(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return kNaN;
  if (a == 0 && b == 0) return std::signbit(a) ? a : b;
  return a < b ? a : b;
}

std::u16string toUtf16(std::string_view s) {
  // No text has more UTF-16 units than UTF-8 bytes: the units are written in place, and ASCII
  // skips the decoder.
  std::u16string out(s.size(), u'\0');
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      out[n++] = static_cast<char16_t>(s[i++]);
      continue;
    }
    char32_t cp = decodeUtf8(s, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      // U+1F600 less 0x10000 is 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten,
      // 0x200, give DE00.
      out[n++] = static_cast<char16_t>(0xD800 + (cp >> 10));
      out[n++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out[n++] = static_cast<char16_t>(cp);
    }
  }
  out.resize(n);
  return out;
}

std::string toUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    // Only a high surrogate directly followed by a low one is joined. A lone surrogate is written
    // as a three-byte sequence, which decodeUtf8 reads back as the same unit.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
    }
    appendUtf8(out, cp);
  }
  return out;
}

size_t utf16Length(std::string_view s) {
  size_t n = 0;
  // Must count as toUtf16 writes, one unit for a malformed sequence included, or lengths and
  // indices would disagree.
  for (size_t i = 0; i < s.size();) n += decodeUtf8(s, i) >= 0x10000 ? 2 : 1;
  return n;
}

}  // namespace runtime
