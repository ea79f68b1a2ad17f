#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The console report, then the ratio of CPU times of each measured benchmark to its baseline,
// so that a side-by-side comparison reads at a glance.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Ratio {
    std::string label;
    std::string measured;
    std::string baseline;
  };

  explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

  // Runs the benchmarks the command line selects and prints the ratios after them.
  static int run(int argc, char** argv, std::vector<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    return 0;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }

  // A filter may leave a benchmark out: its ratios are skipped.
  void printRatios() const {
    for (const Ratio& r : ratios_) {
      auto measured = times_.find(r.measured), baseline = times_.find(r.baseline);
      if (measured == times_.end() || baseline == times_.end()) continue;
      std::printf("%s: %.1fx\n", r.label.c_str(), measured->second / baseline->second);
    }
  }

 private:
  std::vector<Ratio> ratios_;
  std::map<std::string, double> times_;
};

}  // namespace bench
