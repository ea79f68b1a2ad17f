#include "runtime/core/Trace.h"

#include <cstdio>

namespace runtime {

void traceLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace runtime
