// 10k simultaneous x/y/alpha tweens advanced by one frame, against the strict floor: a plain loop
// that computes each tween's progress and the same ease and writes x, y and alpha straight
// through virtual setters defined in another translation unit. Five rounds, tweens and floor
// alternating, each a fixed count of frames over which every target goes from its start to its
// end; prints the ratio of the medians. A side whose timed frames did not all move its targets,
// or whose last frame did not bring them to their end, refuses, and the program exits 1.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "RatioReporter.h"
#include "Refusal.h"
#include "TweenFloor.h"
#include "TweenProgress.h"
#include "platform/app/Clock.h"
#include "runtime/core/DynamicObject.h"
#include "tween/BasicTween.h"
#include "tween/core/Animation.h"
#include "tween/easing/Ease.h"

namespace {

using bench::TweenProgress;

constexpr int kTweens = 10000;
constexpr double kFrameMs = 1000.0 / 60;
constexpr int kRounds = 5;
// Timed frames per run, fixed: the tweens last as long as these, and frames that cost nothing
// (tweens gone) would otherwise run by the billion and carry the virtual clock past 2^31 ms,
// where the timer wraps.
constexpr int kTweenFrames = 3000;
static_assert(kRounds * (kTweenFrames + 1) * kFrameMs < 0x1p30);
// After the untimed first frame a tween is one frame in; the k-th timed frame takes it to k + 1
// frames. Ending half a frame before the last one's time leaves the timer's whole milliseconds
// room on both sides: every timed frame moves the targets, and the last brings them to their end.
constexpr double kTweenSeconds = (kTweenFrames + 0.5) * kFrameMs / 1000;

std::vector<runtime::Ref<bench::Mover>> makeMovers() {
  std::vector<runtime::Ref<bench::Mover>> movers;
  for (int i = 0; i < kTweens; ++i) movers.push_back(runtime::make<bench::Mover>());
  return movers;
}

// Refuses unless every timed frame moved the targets and the last brought them to their end.
void checkProgress(benchmark::State& state, const TweenProgress& progress, const char* side) {
  if (!progress.everyFrameMoved()) {
    bench::Refusal::refuse(state, std::string(side) + ": a target stood still in a timed frame");
  } else if (!progress.allAtEnd()) {
    bench::Refusal::refuse(state, std::string(side) + ": the last timed frame left a target short "
                                                      "of its end");
  }
}

void TweenFrame(benchmark::State& state) {
  platform::app::Clock::setVirtual(true);
  auto movers = makeMovers();
  std::vector<runtime::Ref<tween::BasicTween>> tweens;
  for (auto& m : movers) {
    tweens.push_back(tween::BasicTween::to(m, kTweenSeconds,
                                           runtime::vars({{"x", TweenProgress::kEndX},
                                                          {"y", TweenProgress::kEndY},
                                                          {"alpha", TweenProgress::kEndAlpha}})));
  }
  platform::app::Clock::advance(kFrameMs);
  tween::core::Animation::_updateRoot();  // the first frame initialises every tween
  TweenProgress progress(movers);
  for (auto _ : state) {
    platform::app::Clock::advance(kFrameMs);
    tween::core::Animation::_updateRoot();
    progress.frameDone();
  }
  for (auto& t : tweens) t->kill();
  checkProgress(state, progress, "tweens");
  state.SetItemsProcessed(state.iterations() * kTweens);
}

// The floor: per tween its own start and duration, the progress, the default ease (quadratic
// out), and three virtual setter calls. Its last frame's time is its duration, to the bit.
void StrictFloor(benchmark::State& state) {
  auto movers = makeMovers();
  struct Plain {
    bench::Mover* target;
    double start, duration, x0, dx, y0, dy, a0, da;
  };
  constexpr double kFrameSeconds = kFrameMs / 1000;
  std::vector<Plain> plain;
  for (auto& m : movers) {
    plain.push_back({m.get(), 0, kTweenFrames * kFrameSeconds, m->x(),
                     TweenProgress::kEndX - m->x(), m->y(), TweenProgress::kEndY - m->y(),
                     m->alpha(), TweenProgress::kEndAlpha - m->alpha()});
  }
  TweenProgress progress(movers);
  int frame = 0;
  for (auto _ : state) {
    const double time = ++frame * kFrameSeconds;
    for (Plain& t : plain) {
      const double p = (time - t.start) / t.duration;
      const double r = tween::easing::Ease::polynomial(1, 1, p);
      t.target->setX(t.x0 + t.dx * r);
      t.target->setY(t.y0 + t.dy * r);
      t.target->setAlpha(t.a0 + t.da * r);
    }
    benchmark::ClobberMemory();
    progress.frameDone();
  }
  checkProgress(state, progress, "floor");
  state.SetItemsProcessed(state.iterations() * kTweens);
}

}  // namespace

int main(int argc, char** argv) {
  for (int round = 0; round < kRounds; ++round) {
    benchmark::RegisterBenchmark("TweenFrame", TweenFrame)
        ->Iterations(kTweenFrames)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("StrictFloor", StrictFloor)
        ->Iterations(kTweenFrames)
        ->Unit(benchmark::kMicrosecond);
  }
  return bench::RatioReporter::run(argc, argv,
                                   {{"10k tweens / strict floor", "TweenFrame", "StrictFloor"}});
}
