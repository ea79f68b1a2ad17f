#pragma once

#include <string>

#include "runtime/core/Function.h"

namespace engine::animation {

// The registry of named easing functions: a ratio of elapsed time (0 to 1) in, a progress out.
// The built-in curves are registered the first time the registry is used.
class Transitions {
 public:
  Transitions() = delete;

  static constexpr const char* LINEAR = "linear";
  static constexpr const char* EASE_IN = "easeIn";
  static constexpr const char* EASE_OUT = "easeOut";
  static constexpr const char* EASE_IN_OUT = "easeInOut";
  static constexpr const char* EASE_OUT_IN = "easeOutIn";
  static constexpr const char* EASE_IN_BACK = "easeInBack";
  static constexpr const char* EASE_OUT_BACK = "easeOutBack";
  static constexpr const char* EASE_IN_OUT_BACK = "easeInOutBack";
  static constexpr const char* EASE_OUT_IN_BACK = "easeOutInBack";
  static constexpr const char* EASE_IN_ELASTIC = "easeInElastic";
  static constexpr const char* EASE_OUT_ELASTIC = "easeOutElastic";
  static constexpr const char* EASE_IN_OUT_ELASTIC = "easeInOutElastic";
  static constexpr const char* EASE_OUT_IN_ELASTIC = "easeOutInElastic";
  static constexpr const char* EASE_IN_BOUNCE = "easeInBounce";
  static constexpr const char* EASE_OUT_BOUNCE = "easeOutBounce";
  static constexpr const char* EASE_IN_OUT_BOUNCE = "easeInOutBounce";
  static constexpr const char* EASE_OUT_IN_BOUNCE = "easeOutInBounce";

  // Null when nothing is registered under `name`.
  static runtime::Ref<runtime::Function> getTransition(const std::string& name);
  // Adds the easing function `func` under `name`, replacing an earlier function of that name, a
  // built-in one included.
  static void registerTransition(const std::string& name,
                                 const runtime::Ref<runtime::Function>& func);
  // Starts over with only the built-in curves; custom registrations are lost.
  static void registerDefaults();
};

}  // namespace engine::animation
