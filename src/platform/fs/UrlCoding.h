#pragma once

#include <string>
#include <string_view>

namespace platform::fs {

// %XX-escapes every byte except ASCII letters, digits, "-_.~" and the characters in `keep`.
std::string percentEncode(std::string_view text, std::string_view keep = "");
// Undoes %XX escapes (a malformed escape stays as it is); with `plusIsSpace` "+" reads as a blank,
// as in form-encoded text.
std::string percentDecode(std::string_view text, bool plusIsSpace = false);

}  // namespace platform::fs
