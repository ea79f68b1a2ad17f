// The real game, headless at 720 × 960 on the fixed step with the build's generated assets (a
// start that fails stops the benchmark with its error).
//
// Steady frames of the title, the menu and each case entered through the test kit's hook: wall
// time per frame (glFinish on both ends), main-thread CPU per frame, and the allocation calls
// per frame of every thread: "new" for operator new (our code), "malloc" for every C allocation
// (the GL driver's included).
//
// Case entry, from the menu (where the case's pictures are not loaded) by the hook until the
// case shows and `kAfterEntry` frames more: the worst frame's main-thread CPU, the number of
// frames over 33 ms of it, and the whole entry (hook to the case shown) in wall time and
// main-thread CPU. Beside them, the same entry in a fresh process on the real clock, as a player
// has it (the fixed step waits for the background decodes): the number of wall-clock intervals
// between presented frames over 33 ms.
//
// Memory, each in a fresh process of its own: RSS at the title; RSS settled in each case
// entered by the hook, with the process's peak; and the peak of a child's session: title →
// Play → patient → the cold case's tile, then 1200 frames of drags. Next to RSS, its anonymous
// part (the heap: our data, the driver's buffers and textures) and its file-backed part (the
// code of the program and its libraries, the GL driver's above all); "malloc" is what the
// anonymous part holds in live C/C++ allocations of every thread, ours and the driver's.
//
//   build/bench/bench_frame
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "AllocationCount.h"
#include "ChildRun.h"
#include "GameDriver.h"
#include "Refusal.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"

namespace {

using bench::AllocationCount;
using bench::ChildRun;
using bench::GameDriver;
using bench::Refusal;

constexpr int kSettleFrames = 120;
constexpr int kChildPlayFrames = 1200;
constexpr int kAfterEntry = 60;
constexpr int kEntryFrameLimit = 600;
constexpr double kFrameBudgetMs = 33;

GameDriver& game() {
  // Left to the process's end: by the time statics go, the game's class-wide state is gone.
  static GameDriver* driver = new GameDriver(true);
  return *driver;
}

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Times steady frames of what the game shows after `reach` has brought it there.
template <class Reach>
void steadyFrames(benchmark::State& state, Reach reach) {
  try {
    reach(game());
    game().runFrames(kSettleFrames);
    game().checkHealthy();
  } catch (const std::exception& e) {
    Refusal::refuse(state, e.what());
    return;
  }
  auto& app = platform::app::Application::instance();
  glFinish();
  const uint64_t news = AllocationCount::news(), mallocs = AllocationCount::mallocs();
  double cpu = 0;
  for (auto _ : state) {
    const double start = threadCpuMs();
    AllocationCount::on();
    app.runFrames(1);
    AllocationCount::off();
    cpu += threadCpuMs() - start;
    glFinish();
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpu / frames;
  state.counters["new"] = static_cast<double>(AllocationCount::news() - news) / frames;
  state.counters["malloc"] = static_cast<double>(AllocationCount::mallocs() - mallocs) / frames;
  try {
    game().checkHealthy();
  } catch (const std::exception& e) {
    Refusal::refuse(state, e.what());
  }
}

struct EntryRecord {
  double worstCpu = 0, entryCpu = 0, entryWall = 0;
  int overBudget = 0;
};

// The frames of an entry: until the case shows and `kAfterEntry` frames more.
class EntryFrames {
 public:
  bool caseShowing() const { return after_ >= 0; }
  // Counts the frame just run; whether the entry goes on.
  bool next(const GameDriver& g) {
    if (after_ >= 0 || g.inCase()) ++after_;
    return after_ < kAfterEntry && ++frames_ < kEntryFrameLimit;
  }
  // Throws unless the entry ended with `c` shown.
  void check(const GameDriver::Case& c) const {
    if (after_ < kAfterEntry) throw std::runtime_error(std::string("timed out entering ") + c.name);
    if (GameDriver::caseShown() != c.index) {
      throw std::runtime_error(std::string("another case came instead of ") + c.name);
    }
  }

 private:
  int frames_ = 0, after_ = -1;
};

// One entry of `c` from the menu, frame by frame; throws when the case did not come.
EntryRecord recordEntry(GameDriver& g, const GameDriver::Case& c) {
  g.backToMenu();
  g.runFrames(kSettleFrames);
  g.checkHealthy();
  EntryRecord record;
  glFinish();
  GameDriver::startCase(c);
  EntryFrames entry;
  for (bool more = true; more;) {
    const double wall = ChildRun::monotonicMs(), cpu = threadCpuMs();
    platform::app::Application::instance().runFrames(1);
    glFinish();
    const double frameCpu = threadCpuMs() - cpu;
    record.worstCpu = std::max(record.worstCpu, frameCpu);
    record.overBudget += frameCpu > kFrameBudgetMs;
    if (!entry.caseShowing()) {
      record.entryCpu += frameCpu;
      record.entryWall += ChildRun::monotonicMs() - wall;
    }
    more = entry.next(g);
    g.checkHealthy();
  }
  entry.check(c);
  return record;
}

// The child side of the real-time entry of case `index`: the menu reached and settled on the
// fixed step, then the entry on the real clock, paced by the game's own loop. Prints the number
// of wall-clock intervals over 33 ms between presents, from the hook to the entry's end.
int childEntry(const std::string& index) {
  const GameDriver::Case& c = GameDriver::cases().at(std::stoul(index));
  GameDriver driver(true);
  driver.toMenu();
  driver.runFrames(kSettleFrames);
  driver.checkHealthy();
  auto& app = platform::app::Application::instance();
  platform::app::Clock::setVirtual(false);
  EntryFrames entry;
  int over = 0;
  double last = ChildRun::monotonicMs();
  GameDriver::startCase(c);
  app.addPhaseHook(platform::app::Phase::Present, [&] {
    const double now = ChildRun::monotonicMs();
    over += now - last > kFrameBudgetMs;
    last = now;
    if (driver.failed() || !entry.next(driver)) app.exit();
  });
  app.run();
  driver.checkHealthy();
  entry.check(c);
  std::printf("over=%d\n", over);
  return 0;
}

void caseEntry(benchmark::State& state, const GameDriver::Case& c) {
  EntryRecord sum;
  double realTimeOver = 0;
  try {
    for (auto _ : state) {
      const EntryRecord r = recordEntry(game(), c);
      state.SetIterationTime(r.entryWall / 1000);
      sum.worstCpu = std::max(sum.worstCpu, r.worstCpu);
      sum.overBudget = std::max(sum.overBudget, r.overBudget);
      sum.entryCpu += r.entryCpu;
      const std::string live = ChildRun::run({"--entry", std::to_string(c.index)});
      realTimeOver = std::max(realTimeOver, ChildRun::field(live, "over"));
    }
  } catch (const std::exception& e) {
    Refusal::refuse(state, e.what());
    return;
  }
  state.counters["worst_cpu_ms"] = sum.worstCpu;
  state.counters["frames_over_33ms"] = sum.overBudget;
  state.counters["wall_over_33ms"] = realTimeOver;
  state.counters["entry_cpu_ms"] = sum.entryCpu / static_cast<double>(state.iterations());
}

// A memory figure from a fresh process running `mode` (see `childMemory`).
void Memory(benchmark::State& state, const std::string& mode) {
  for (auto _ : state) {
    try {
      const std::string report = ChildRun::run({"--memory", mode});
      for (const char* key : {"rss", "peak", "anon", "file", "malloc"}) {
        state.counters[std::string(key) + "_MiB"] = ChildRun::field(report, key);
      }
    } catch (const std::exception& e) {
      Refusal::refuse(state, e.what());
    }
  }
}

// The child side of `Memory`: "title", "case:<index>" (by the hook) or "play".
int childMemory(const std::string& mode) {
  GameDriver driver(true);
  if (mode == "title") {
    driver.toTitle();
  } else if (mode == "play") {
    driver.enterCaseByFolder(GameDriver::cases().at(3));
    driver.playLikeAChild(kChildPlayFrames);
  } else {
    driver.enterCase(GameDriver::cases().at(std::stoul(mode.substr(mode.find(':') + 1))));
  }
  driver.runFrames(kSettleFrames);
  driver.checkHealthy();
  const struct mallinfo2 heap = mallinfo2();
  std::printf("rss=%.1f peak=%.1f anon=%.1f file=%.1f malloc=%.1f\n",
              GameDriver::statusMiB("VmRSS"), GameDriver::statusMiB("VmHWM"),
              GameDriver::statusMiB("RssAnon"), GameDriver::statusMiB("RssFile"),
              static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20));
  return 0;
}

void registerAll() {
  constexpr int kRepetitions = 5;
  auto frames = [](benchmark::internal::Benchmark* b) {
    b->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  };
  frames(benchmark::RegisterBenchmark("TitleFrame", [](benchmark::State& state) {
    steadyFrames(state, [](GameDriver& g) { g.toTitle(); });
  }));
  frames(benchmark::RegisterBenchmark("MenuFrame", [](benchmark::State& state) {
    steadyFrames(state, [](GameDriver& g) {
      if (!g.atMenu()) g.toMenu();
    });
  }));
  for (const GameDriver::Case& c : GameDriver::cases()) {
    frames(benchmark::RegisterBenchmark(
        (std::string("CaseFrame/") + c.name).c_str(), [c](benchmark::State& state) {
          steadyFrames(state, [c](GameDriver& g) {
            static int entered = -1;  // repetitions stay in the case
            if (g.inCase() && entered == c.index) return;
            g.enterCase(c);
            entered = c.index;
          });
        }));
  }
  for (const GameDriver::Case& c : GameDriver::cases()) {
    benchmark::RegisterBenchmark((std::string("CaseEntry/") + c.name).c_str(),
                                 [c](benchmark::State& state) { caseEntry(state, c); })
        ->Iterations(1)
        ->Repetitions(kRepetitions)
        ->ComputeStatistics(
            "max",
            [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  std::vector<std::string> modes{"title"};
  for (const GameDriver::Case& c : GameDriver::cases()) {
    modes.push_back("case:" + std::to_string(c.index));
  }
  modes.push_back("play");
  for (const std::string& mode : modes) {
    benchmark::RegisterBenchmark(("Memory/" + mode).c_str(), Memory, mode)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (auto code = bench::ChildRun::serve(argc, argv, "--memory", childMemory)) return *code;
  if (auto code = bench::ChildRun::serve(argc, argv, "--entry", childEntry)) return *code;
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return Refusal::exitCode();
}
