#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/core/Function.h"

namespace tools::utils {

// Delayed calls in seconds on platform timeouts, cancellable by function or all at once.
class Time {
 public:
  struct Delay {
    runtime::Ref<runtime::Function> func;
    uint32_t id;
  };

  // Creates the list of delays on the first call.
  static void init();
  // Calls `functionName` once after `delay` seconds. With parameters it receives them as one
  // Array argument, without any it is called with none. The record stays listed after it fires.
  static void delay(const runtime::Ref<runtime::Function>& functionName, double delay,
                    std::vector<runtime::Value> params = {});
  template <class P0, class... P>
  requires(!std::same_as<std::remove_cvref_t<P0>, std::vector<runtime::Value>>) static void delay(
      const runtime::Ref<runtime::Function>& functionName, double seconds, P0&& p0, P&&... p) {
    delay(functionName, seconds,
          {runtime::toValue(std::forward<P0>(p0)), runtime::toValue(std::forward<P>(p))...});
  }
  // Cancels and forgets the first record of that function (bound methods of one object and
  // member count as one function).
  static void clearDelay(const runtime::Ref<runtime::Function>& function_name);
  static void clearAllDelays();
  // Epoch milliseconds wrapped into a signed 32-bit integer.
  static int32_t time();

  // The records since the last clearAllDelays, oldest first; null before init.
  static const std::vector<Delay>* functions();

 private:
  static std::optional<std::vector<Delay>>& list();
};

}  // namespace tools::utils
