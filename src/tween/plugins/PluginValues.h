#pragma once

#include <string>

#include "runtime/core/Object.h"
#include "runtime/core/Value.h"

namespace tween::plugins {

// Value rules the plugins share: relative end values, rounding, and properties that are either
// plain values or setter methods with a matching getter.
class PluginValues {
 public:
  // The text of `end` without "=", read as a number: "+=20" and "20" both give 20.
  static double relativeChange(const runtime::Value& end);
  // A number as the absolute end, anything else relative to `start`.
  static double endValue(double start, const runtime::Value& end);
  // Half away from zero, as a 32-bit integer.
  static double roundHalfAway(double value);
  static bool isFunction(runtime::Object& target, const std::string& name);
  // A method "setX" is read through "getX" when the target has one; a plain property directly.
  static double readStart(runtime::Object& target, const std::string& name);
  // Calls the method `name` with the value, or assigns the property.
  static void write(runtime::Object& target, const std::string& name, const runtime::Value& value,
                    bool isFunction);
};

}  // namespace tween::plugins
