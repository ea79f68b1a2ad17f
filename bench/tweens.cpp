// 10k simultaneous x/y/alpha tweens advanced by one frame, against the strict floor: a plain loop
// that computes each tween's progress and the same ease and writes x, y and alpha straight
// through virtual setters defined in another translation unit. Five rounds, tweens (a fixed
// count of frames) and floor alternating; prints the ratio of the medians. A side whose timed
// frames did not move every target refuses, and the program exits 1.
#include <benchmark/benchmark.h>

#include <vector>

#include "RatioReporter.h"
#include "Refusal.h"
#include "TweenFloor.h"
#include "platform/app/Clock.h"
#include "runtime/core/DynamicObject.h"
#include "tween/BasicTween.h"
#include "tween/core/Animation.h"
#include "tween/easing/Ease.h"

namespace {

constexpr int kTweens = 10000;
constexpr double kFrameMs = 1000.0 / 60;
constexpr int kRounds = 5;
// Timed frames per tween run, fixed: frames that cost nothing (tweens gone) would otherwise run
// by the billion and carry the virtual clock past 2^31 ms, where the timer wraps.
constexpr int kTweenFrames = 3000;
static_assert(kRounds * (kTweenFrames + 1) * kFrameMs < 0x1p30);

std::vector<runtime::Ref<bench::Mover>> makeMovers() {
  std::vector<runtime::Ref<bench::Mover>> movers;
  for (int i = 0; i < kTweens; ++i) movers.push_back(runtime::make<bench::Mover>());
  return movers;
}

struct Spot {
  double x, y, alpha;
};

std::vector<Spot> spots(const std::vector<runtime::Ref<bench::Mover>>& movers) {
  std::vector<Spot> all;
  for (const auto& m : movers) all.push_back({m->x(), m->y(), m->alpha()});
  return all;
}

// Every mover went on from `before` towards its end (x and y up, alpha down): the timed frames
// wrote.
bool allMovedOn(const std::vector<runtime::Ref<bench::Mover>>& movers,
                const std::vector<Spot>& before) {
  for (size_t i = 0; i < movers.size(); ++i) {
    const bench::Mover& m = *movers[i];
    if (!(m.x() > before[i].x && m.y() > before[i].y && m.alpha() < before[i].alpha)) return false;
  }
  return true;
}

void TweenFrame(benchmark::State& state) {
  platform::app::Clock::setVirtual(true);
  auto movers = makeMovers();
  std::vector<runtime::Ref<tween::BasicTween>> tweens;
  // Long enough never to finish while measured.
  for (auto& m : movers) {
    tweens.push_back(
        tween::BasicTween::to(m, 1e7, runtime::vars({{"x", 100}, {"y", 200}, {"alpha", 0}})));
  }
  platform::app::Clock::advance(kFrameMs);
  tween::core::Animation::_updateRoot();  // the first frame initialises every tween
  const std::vector<Spot> before = spots(movers);
  for (auto _ : state) {
    platform::app::Clock::advance(kFrameMs);
    tween::core::Animation::_updateRoot();
  }
  for (auto& t : tweens) t->kill();
  if (!allMovedOn(movers, before)) {
    bench::Refusal::refuse(state, "a tween did not move its target in the timed frames");
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}

// The floor: per tween its own start and duration, the progress, the default ease (quadratic
// out), and three virtual setter calls.
void StrictFloor(benchmark::State& state) {
  auto movers = makeMovers();
  struct Plain {
    bench::Mover* target;
    double start, duration, x0, dx, y0, dy, a0, da;
  };
  std::vector<Plain> plain;
  for (auto& m : movers) plain.push_back({m.get(), 0, 1e7, 0, 100, 0, 200, 1, -1});
  const std::vector<Spot> before = spots(movers);
  double time = 0;
  for (auto _ : state) {
    time += kFrameMs / 1000;
    for (Plain& t : plain) {
      const double p = (time - t.start) / t.duration;
      const double r = tween::easing::Ease::polynomial(1, 1, p);
      t.target->setX(t.x0 + t.dx * r);
      t.target->setY(t.y0 + t.dy * r);
      t.target->setAlpha(t.a0 + t.da * r);
    }
    benchmark::ClobberMemory();
  }
  if (!allMovedOn(movers, before)) {
    bench::Refusal::refuse(state, "the floor did not move its target in the timed frames");
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}

}  // namespace

int main(int argc, char** argv) {
  for (int round = 0; round < kRounds; ++round) {
    benchmark::RegisterBenchmark("TweenFrame", TweenFrame)
        ->Iterations(kTweenFrames)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("StrictFloor", StrictFloor)->Unit(benchmark::kMicrosecond);
  }
  return bench::RatioReporter::run(argc, argv,
                                   {{"10k tweens / strict floor", "TweenFrame", "StrictFloor"}});
}
