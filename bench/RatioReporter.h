#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Refusal.h"

namespace bench {

// The report Google Benchmark would print (its format and, on a terminal unless turned off, its
// colours), then the ratio of each measured benchmark's time to its baseline's, so that a
// side-by-side comparison reads at a glance. A benchmark may run several times, as repetitions
// or registered once per round to alternate with its peer; the ratio takes the median of each
// side's runs (the machine's other load makes single runs noisy). Times are real time for
// benchmarks that ask for it, CPU time otherwise.
class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  struct Ratio {
    std::string label;
    std::string measured;
    std::string baseline;
  };

  // After benchmark::Initialize: the display follows the command line's flags.
  explicit RatioReporter(std::vector<Ratio> ratios)
      : display_(*benchmark::CreateDefaultDisplayReporter()), ratios_(std::move(ratios)) {}

  // Runs the benchmarks the command line selects and prints the ratios after them; returns the
  // program's exit code.
  static int run(int argc, char** argv, std::vector<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    return Refusal::exitCode();
  }

  bool ReportContext(const Context& context) override { return display_.ReportContext(context); }
  void Finalize() override { display_.Finalize(); }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      std::string name = r.run_name.function_name;
      if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
      times_[name].push_back(r.run_name.time_type == "real_time" ? r.GetAdjustedRealTime()
                                                                 : r.GetAdjustedCPUTime());
    }
    display_.ReportRuns(runs);
  }

  // The middle value; with an even count, the mean of the two middle ones.
  static double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }

  // A filter may leave a benchmark out: its ratios say so rather than vanish.
  void printRatios() const {
    std::printf("\n");
    for (const Ratio& r : ratios_) {
      auto measured = times_.find(r.measured), baseline = times_.find(r.baseline);
      if (measured == times_.end() || baseline == times_.end()) {
        std::printf("%s: not measured\n", r.label.c_str());
        continue;
      }
      const double m = median(measured->second), b = median(baseline->second);
      std::printf("%s: %.3g / %.3g = ratio %.2f\n", r.label.c_str(), m, b, m / b);
    }
  }

 private:
  // The library's own, kept by it for the life of the process.
  benchmark::BenchmarkReporter& display_;
  std::vector<Ratio> ratios_;
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace bench
