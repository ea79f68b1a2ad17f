#include "GrowthRun.h"

#include <utility>

namespace bench {

void GrowthRun::add(const std::string& name, std::function<void(benchmark::State&, int)> measure) {
  for (int multiple : kMultiples) {
    benchmark::RegisterBenchmark((name + "/x" + std::to_string(multiple)).c_str(),
                                 [measure, multiple](benchmark::State& s) { measure(s, multiple); })
        ->Unit(benchmark::kMillisecond);
  }
  ratios_.push_back({name + " growth per doubling (8x over 4x)", name + "/x8", name + "/x4"});
}

int GrowthRun::run(int argc, char** argv, double minTime) {
  std::string defaults[] = {"--benchmark_repetitions=3",
                            "--benchmark_min_time=" + std::to_string(minTime),
                            "--benchmark_enable_random_interleaving=true"};
  std::vector<char*> args{argv[0]};
  for (std::string& flag : defaults) args.push_back(flag.data());
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  return RatioReporter::run(count, args.data(), std::move(ratios_));
}

std::string GrowthRun::repeat(int64_t n, const std::function<std::string(int64_t)>& item) {
  std::string out;
  for (int64_t i = 0; i < n; ++i) out += item(i);
  return out;
}

}  // namespace bench
