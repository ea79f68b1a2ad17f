#pragma once

#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace runtime {

// Writes the values' texts, separated by spaces, as one line on standard output, while traces
// are on.
template <class... A>
void trace(const A&... values);

void traceLine(std::string_view line);
// Traces are developer output: on by default in the libraries (tests read them), the game's
// launcher turns them off unless asked for.
void setTraceEnabled(bool enabled);
bool traceEnabled();
// A line on the error output, whether traces are on or not: what a user of a damaged
// installation should see in a terminal.
void warnLine(std::string_view line);

template <class... A>
void trace(const A&... values) {
  if (!traceEnabled()) return;
  std::string line;
  ((line += (line.empty() ? "" : " ") + Value(values).toString()), ...);
  traceLine(line);
}

}  // namespace runtime
