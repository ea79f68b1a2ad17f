/*
 * Registers each input shape at several sizes, sets up the heap and the default flags, and hands
 * the run to the ratio reporter. Shapes have to be added before run(), which gives the collected
 * ratios away and so serves one call.
 */
#include "GrowthRun.h"

#include <malloc.h>

#include <utility>

#include "runtime/core/Trace.h"

namespace bench {

namespace {

// Freed memory stays in the process's heap, large blocks included, for the next read to reuse.
void keepTheHeap() {
  // With no mmap blocks, large allocations come from the heap too; otherwise freeing them would
  // return their pages to the kernel.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

// Traces off for its lifetime, then as they were.
class TracesOff {
 public:
  // `was_` is initialised before the body runs, so it holds the earlier setting.
  TracesOff() : was_(runtime::traceEnabled()) { runtime::setTraceEnabled(false); }
  ~TracesOff() { runtime::setTraceEnabled(was_); }
  TracesOff(const TracesOff&) = delete;
  TracesOff& operator=(const TracesOff&) = delete;

 private:
  bool was_;
};

}  // namespace

void GrowthRun::add(const std::string& name, std::function<void(benchmark::State&, int)> measure) {
  for (int multiple : kMultiples) {
    benchmark::RegisterBenchmark((name + "/x" + std::to_string(multiple)).c_str(),
                                 [measure, multiple](benchmark::State& s) { measure(s, multiple); })
        ->Unit(benchmark::kMillisecond);
  }
  // These names must match the registered ones exactly, as the reporter looks times up by name:
  // "a" needs "a/x8" and "a/x4".
  ratios_.push_back({name + " growth per doubling (8x over 4x)", name + "/x8", name + "/x4"});
}

int GrowthRun::run(int argc, char** argv) {
  keepTheHeap();
  std::string defaults[] = {"--benchmark_repetitions=" + std::to_string(kRounds),
                            "--benchmark_min_time=" + std::to_string(kMinSeconds),
                            "--benchmark_enable_random_interleaving=true"};
  std::vector<char*> args{argv[0]};
  // The pointers refer to `defaults`, which therefore has to live until the run ends.
  for (std::string& flag : defaults) args.push_back(flag.data());
  args.insert(args.end(), argv + 1, argv + argc);
  int count = static_cast<int>(args.size());
  return RatioReporter::run(count, args.data(), std::move(ratios_));
}

void GrowthRun::timeReads(benchmark::State& state, const std::function<std::string()>& read) {
  TracesOff quiet;
  std::string wrong = read();  // untimed: the heap grows to what a read takes
  if (wrong.empty()) {
    for (auto _ : state) {
      wrong = read();
      // Leaves the timing loop at the first wrong read; the refusal follows below.
      if (!wrong.empty()) break;
    }
  }
  if (!wrong.empty()) Refusal::refuse(state, wrong);
}

std::string GrowthRun::repeat(int64_t n, const std::function<std::string(int64_t)>& item) {
  std::string out;
  // Items are made in order from 0; an `n` of 0 or less gives an empty string.
  for (int64_t i = 0; i < n; ++i) out += item(i);
  return out;
}

}  // namespace bench
