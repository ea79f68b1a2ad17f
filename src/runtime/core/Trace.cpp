/*
 * Writes whole lines to standard output while a shared atomic switch is on, and to the error
 * output regardless, flushing after each line so that it shows at once.
 */
#include "runtime/core/Trace.h"

#include <atomic>
#include <cstdio>

namespace runtime {

namespace {

// A function-local static is ready on first use, even during the start-up of other statics.
std::atomic<bool>& enabledFlag() {
  static std::atomic<bool> enabled{true};
  return enabled;
}

void writeLine(std::FILE* out, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
  std::fflush(out);
}

}  // namespace

void setTraceEnabled(bool enabled) {
  enabledFlag() = enabled;
}

bool traceEnabled() {
  return enabledFlag();
}

void traceLine(std::string_view line) {
  if (traceEnabled()) writeLine(stdout, line);
}

void warnLine(std::string_view line) {
  writeLine(stderr, line);
}

}  // namespace runtime
