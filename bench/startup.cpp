// Start-up as a player waits for it, in real time: from exec to the title's first presented
// picture, and to the menu taking touches, Play being tapped as soon as the title shows. Each of
// nine runs is a fresh process of this program on the real clock, headless at 720 × 960 with
// the build's generated assets; the figures are the medians of the nine.
//
//   build/bench/bench_startup
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "ChildRun.h"
#include "GameDriver.h"
#include "RatioReporter.h"
#include "Refusal.h"
#include "platform/app/Application.h"

namespace {

using bench::ChildRun;
using bench::GameDriver;
using bench::RatioReporter;
using bench::Refusal;
using platform::app::Application;

constexpr int kRuns = 9;
constexpr double kGiveUpMs = 30000;

void StartUp(benchmark::State& state) {
  std::filesystem::path folder;
  std::vector<double> title, menu;
  try {
    folder = GameDriver::prepareFolder();
    for (auto _ : state) {
      for (int run = 0; run < kRuns; ++run) {
        const double exec = ChildRun::monotonicMs();
        const std::string report = ChildRun::run({"--child", folder.string()});
        title.push_back(ChildRun::field(report, "title") - exec);
        menu.push_back(ChildRun::field(report, "menu") - exec);
      }
    }
  } catch (const std::exception& e) {
    Refusal::refuse(state, e.what());
  }
  if (!folder.empty()) std::filesystem::remove_all(folder);
  if (title.size() < kRuns) return;
  state.counters["title_s"] = RatioReporter::median(title) / 1000;
  state.counters["menu_s"] = RatioReporter::median(menu) / 1000;
  state.counters["title_max_s"] = *std::max_element(title.begin(), title.end()) / 1000;
  state.counters["menu_max_s"] = *std::max_element(menu.begin(), menu.end()) / 1000;
}

// The child: prints the clock when the title is first presented and when the menu takes
// touches, tapping Play (again every half second) in between; it gives up at the game's first
// uncaught error. The game draws a frame in its enterFrame, before the frame's loads complete: a
// title that comes with a load is first drawn, and presented, in the frame after, the first one
// that begins with the title shown.
int child(const std::string& folder) {
  GameDriver game(false, folder);
  auto& app = Application::instance();
  const double start = ChildRun::monotonicMs();
  int tapFrame = -1;
  bool titleBefore = false;  // at the end of the previous frame
  app.addPhaseHook(platform::app::Phase::Present, [&] {
    if (game.failed() || ChildRun::monotonicMs() - start > kGiveUpMs) app.exit(1);
    if (tapFrame < 0 && titleBefore) {
      std::printf("title=%.3f\n", ChildRun::monotonicMs());
      tapFrame = 0;
    }
    titleBefore = game.atTitle();
    if (tapFrame < 0) return;
    if (game.atMenu()) {
      std::printf("menu=%.3f\n", ChildRun::monotonicMs());
      app.exit(0);
      return;
    }
    game.queueTapOnPlay(tapFrame++ % 30);
  });
  const int code = app.run();
  game.checkHealthy();
  return code;
}

}  // namespace

BENCHMARK(StartUp)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  if (auto code = bench::ChildRun::serve(argc, argv, "--child", child)) return *code;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return Refusal::exitCode();
}
