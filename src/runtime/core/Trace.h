#pragma once

#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace runtime {

// Writes the values' texts, separated by spaces, as one line on standard output.
template <class... A>
void trace(const A&... values);

void traceLine(std::string_view line);

template <class... A>
void trace(const A&... values) {
  std::string line;
  ((line += (line.empty() ? "" : " ") + Value(values).toString()), ...);
  traceLine(line);
}

}  // namespace runtime
