#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RatioReporter.h"

namespace bench {

// Reading cost against input size: each input shape is measured at 1x, 2x, 4x and 8x its unit
// size, and the growth factor per doubling at the largest size (time at 8x over time at 4x) is
// printed as one "ratio" line per shape. A linear reader shows about 2. The figures are the
// reading thread's CPU time with the heap already holding what a read takes (a large read's first
// touch of fresh pages, a quarter of its time, would otherwise come and go with what the
// allocator kept), and the ratios take the median of nine rounds interleaved at random (the
// machine's other load comes in bursts that slow a size's runs by half).
class GrowthRun {
 public:
  static constexpr int kMultiples[] = {1, 2, 4, 8};
  static constexpr int kRounds = 9;
  static constexpr double kMinSeconds = 0.05;

  // Registers "<name>/x<m>" for each multiple m; `measure` gets the state and the multiple.
  void add(const std::string& name, std::function<void(benchmark::State&, int)> measure);
  // Runs what the command line selects. Unless it says otherwise (its flags come later and win):
  // kRounds rounds with the sizes interleaved at random, each run lasting at least kMinSeconds;
  // every round reaches the ratios, which take the medians.
  int run(int argc, char** argv);

  // Times `read` once per iteration, after one untimed read. `read` says what went wrong, nothing
  // when it gave what its input asks for; the first wrong read refuses. Traces are off while
  // reading: the messages a hostile input draws out would otherwise flood the output.
  static void timeReads(benchmark::State& state, const std::function<std::string()>& read);

  // `n` items, the i-th made by `item(i)`.
  static std::string repeat(int64_t n, const std::function<std::string(int64_t)>& item);

 private:
  std::vector<RatioReporter::Ratio> ratios_;
};

}  // namespace bench
