#pragma once

#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace runtime {

// The script's JSON: text to values and back.
class JSON {
 public:
  JSON() = delete;

  // Objects become DynamicObjects (keys in text order), arrays Arrays, numbers Numbers.
  // Malformed text raises SyntaxError 1132.
  static Value parse(std::string_view text);
  // Compact text. Undefined and functions are left out of objects and are null in arrays (and
  // at the top); NaN and the infinities are null; class instances give their readable
  // properties. A cycle raises TypeError 1129.
  static std::string stringify(const Value& value);
  // A string literal: double quotes, with quotes, backslashes and control characters escaped.
  static std::string quote(std::string_view s);
};

}  // namespace runtime
