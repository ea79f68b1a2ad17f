// Setting a property by name (the path tweens, setParams and the mapper take) against a direct
// setter call; prints the ratio of the two.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Reflect.h"

namespace bench {

class Body : public runtime::Object {
  RUNTIME_CLASS
 public:
  double x() const { return x_; }
  virtual void setX(double v) { x_ = v; }

 private:
  double x_ = 0;
};

RUNTIME_DEFINE_CLASS(Body, "bench::Body",
                     c.base<Object>().factory().accessor("x", &Body::x, &Body::setX))

}  // namespace bench

namespace {

void DirectSetter(benchmark::State& state) {
  auto body = runtime::make<bench::Body>();
  double v = 0;
  for (auto _ : state) {
    body->setX(v += 0.5);
    benchmark::DoNotOptimize(body->x());
  }
}

void SetByName(benchmark::State& state) {
  auto body = runtime::make<bench::Body>();
  runtime::Value target(body);
  double v = 0;
  for (auto _ : state) {
    runtime::setProperty(target, "x", v += 0.5);
    benchmark::DoNotOptimize(body->x());
  }
}

// Resolved once, as a tween does for each of its properties.
void SetThroughResolvedProperty(benchmark::State& state) {
  auto body = runtime::make<bench::Body>();
  const runtime::PropertyInfo* x = body->classInfo().findProperty("x");
  double v = 0;
  for (auto _ : state) {
    x->set(body.get(), v += 0.5);
    benchmark::DoNotOptimize(body->x());
  }
}

BENCHMARK(DirectSetter);
BENCHMARK(SetByName);
BENCHMARK(SetThroughResolvedProperty);

}  // namespace

int main(int argc, char** argv) {
  return bench::RatioReporter::run(
      argc, argv,
      {{"by name / direct", "SetByName", "DirectSetter"},
       {"resolved / direct", "SetThroughResolvedProperty", "DirectSetter"}});
}
