#pragma once

#include <concepts>
#include <cstdint>
#include <vector>

#include "runtime/core/Function.h"

namespace platform::app {

// Calls `closure` once after `delayMs` with `args`; the id cancels it (clearTimeout or
// clearInterval, which are interchangeable).
uint32_t setTimeout(runtime::Ref<runtime::Function> closure, double delayMs,
                    std::vector<runtime::Value> args = {});
// Calls `closure` every `delayMs` until cleared.
uint32_t setInterval(runtime::Ref<runtime::Function> closure, double delayMs,
                     std::vector<runtime::Value> args = {});
void clearTimeout(uint32_t id);
void clearInterval(uint32_t id);

template <class A0, class... A>
requires(!std::same_as<std::remove_cvref_t<A0>, std::vector<runtime::Value>>) uint32_t
    setTimeout(runtime::Ref<runtime::Function> closure, double delayMs, A0&& a0, A&&... a) {
  return setTimeout(
      std::move(closure), delayMs,
      {runtime::toValue(std::forward<A0>(a0)), runtime::toValue(std::forward<A>(a))...});
}
template <class A0, class... A>
requires(!std::same_as<std::remove_cvref_t<A0>, std::vector<runtime::Value>>) uint32_t
    setInterval(runtime::Ref<runtime::Function> closure, double delayMs, A0&& a0, A&&... a) {
  return setInterval(
      std::move(closure), delayMs,
      {runtime::toValue(std::forward<A0>(a0)), runtime::toValue(std::forward<A>(a))...});
}

}  // namespace platform::app
