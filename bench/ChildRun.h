#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Benchmarks that need a fresh process (start-up time, a process's peak memory) run this
// program again in a mode of its own.
class ChildRun {
 public:
  // Runs this program with `args` and returns what it printed; throws when it does not exit 0.
  static std::string run(const std::vector<std::string>& args);
  // In the child ("program `flag` argument"): the exit code of `body`, its error printed as 1;
  // in the parent, nothing.
  static std::optional<int> serve(int argc, char** argv, const std::string& flag,
                                  const std::function<int(const std::string&)>& body);
  // CLOCK_MONOTONIC in ms: the same clock in every process.
  static double monotonicMs();
  // The number after "`key`=" in `text`; throws when there is none.
  static double field(const std::string& text, const std::string& key);
};

}  // namespace bench
