#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Number and string rules of the script language.
namespace runtime {

// Whole-string numeric conversion: surrounding white space is ignored, "" is 0, "0x" prefixes
// read hexadecimal, "Infinity" with an optional sign is accepted, anything else is NaN.
double toNumber(std::string_view s);
// Modulo 2^32 wrap-around; NaN and the infinities give 0.
int32_t toInt32(double d);
uint32_t toUint32(double d);
// Leading-number parses: they read as far as the text forms a number.
double parseInt(std::string_view s, int radix = 0);
double parseFloat(std::string_view s);
// Shortest text that reads back to the same number: 1 → "1", 1e21 → "1e+21", 0.1 → "0.1".
std::string numberToString(double d);
// Text of a number in a radix from 2 to 36 (integral part and up to 20 fraction digits).
std::string numberToString(double d, int radix);
// Math.max / Math.min: NaN wins, +0 is greater than -0.
double jsMax(double a, double b);
double jsMin(double a, double b);
bool isWhiteSpace(char32_t c);

// UTF-16 view of UTF-8 text, for operations whose lengths and indices count code units.
std::u16string toUtf16(std::string_view s);
std::string toUtf8(std::u16string_view s);
size_t utf16Length(std::string_view s);

}  // namespace runtime
