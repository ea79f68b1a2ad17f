#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/Error.h"

namespace runtime {

// The texts of an enumeration's values, in the values' order. The by-name API converts a text
// here once, so the code below it compares enumerators and a misspelt value does not compile.
template <typename E, size_t N>
class EnumNames {
 public:
  constexpr explicit EnumNames(std::array<const char*, N> names) : names_(names) {}

  // ArgumentError 2008 naming `parameter` for a text that is none of the names.
  E parse(std::string_view text, const char* parameter) const {
    if (auto value = find(text)) return *value;
    raise<ArgumentError>(
        std::string("Parameter ") + parameter + " must be one of the accepted values.", 2008);
  }

  std::optional<E> find(std::string_view text) const {
    for (size_t i = 0; i < N; ++i)
      if (text == names_[i]) return static_cast<E>(i);
    return std::nullopt;
  }

  const char* name(E value) const { return names_[static_cast<size_t>(value)]; }

 private:
  std::array<const char*, N> names_;
};

}  // namespace runtime
