#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// A benchmark whose work did not happen says why and reports no figures; the program then exits
// non-zero, so that a script tells a refusal from a result.
class Refusal {
 public:
  static void refuse(benchmark::State& state, const std::string& why);
  // The program's exit code: 1 once any benchmark refused, 0 otherwise.
  static int exitCode();
};

}  // namespace bench
