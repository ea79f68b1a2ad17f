// 10k simultaneous x/y/alpha tweens advanced by one frame, against the same writes made through
// direct setter calls; prints the ratio. The targets are a small registered class with x, y and
// alpha accessors standing in for the engine's display objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "RatioReporter.h"
#include "platform/app/Clock.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/DynamicObject.h"
#include "tween/BasicTween.h"
#include "tween/core/Animation.h"
#include "tween/easing/Ease.h"

namespace bench {

class Mover : public runtime::Object {
  RUNTIME_CLASS
 public:
  double x() const { return x_; }
  void setX(double v) { x_ = v; }
  double y() const { return y_; }
  void setY(double v) { y_ = v; }
  double alpha() const { return alpha_; }
  void setAlpha(double v) { alpha_ = v; }

 private:
  double x_ = 0, y_ = 0, alpha_ = 1;
};

RUNTIME_DEFINE_CLASS(Mover, "bench::Mover",
                     c.base<Object>()
                         .accessor("x", &Mover::x, &Mover::setX)
                         .accessor("y", &Mover::y, &Mover::setY)
                         .accessor("alpha", &Mover::alpha, &Mover::setAlpha))

}  // namespace bench

namespace {

constexpr int kTweens = 10000;
constexpr double kFrameMs = 1000.0 / 60;

std::vector<runtime::Ref<bench::Mover>> makeMovers() {
  std::vector<runtime::Ref<bench::Mover>> movers;
  for (int i = 0; i < kTweens; ++i) movers.push_back(runtime::make<bench::Mover>());
  return movers;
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
  for (auto _ : state) {
    platform::app::Clock::advance(kFrameMs);
    tween::core::Animation::_updateRoot();
  }
  for (auto& t : tweens) t->kill();
  state.SetItemsProcessed(state.iterations() * kTweens);
}

// The floor: the same eased values written with direct setter calls.
void DirectSetters(benchmark::State& state) {
  auto movers = makeMovers();
  std::vector<double> starts(kTweens, 0);
  double time = 0;
  for (auto _ : state) {
    time += kFrameMs / 1000;
    double ratio = tween::easing::Ease::polynomial(1, 1, time / 1e7);
    for (int i = 0; i < kTweens; ++i) {
      bench::Mover& m = *movers[static_cast<size_t>(i)];
      m.setX(starts[static_cast<size_t>(i)] + 100 * ratio);
      m.setY(200 * ratio);
      m.setAlpha(1 - ratio);
    }
    benchmark::DoNotOptimize(movers.front()->x());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}

BENCHMARK(TweenFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(DirectSetters)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RatioReporter::run(
      argc, argv, {{"tween frame / direct setters", "TweenFrame", "DirectSetters"}});
}
