#pragma once

#include <span>
#include <string>

#include "runtime/core/Value.h"

namespace engine::utils {

// Fills "{0}", "{1}", ... with the texts of the arguments, one index after the other, every
// occurrence. In an inserted text "$$" stands for "$" and "$&" for the placeholder itself.
std::string formatString(std::string format, std::span<const runtime::Value> args);

template <class... A>
std::string formatString(std::string format, const A&... args) {
  const runtime::Value values[] = {runtime::Value(), runtime::Value(args)...};
  return formatString(std::move(format), std::span<const runtime::Value>(values + 1, sizeof...(A)));
}

}  // namespace engine::utils
