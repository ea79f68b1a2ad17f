// Setting a property by name (the path tweens, setParams and the mapper take) against a direct
// setter call; prints the ratio of the two.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"

namespace bench {

class Body : public runtime::Object {
  RUNTIME_CLASS
 public:
  double x() const { return x_; }
  virtual void setX(double v) { x_ = v; }

 private:
  double x_ = 0;
};

RUNTIME_DEFINE_CLASS(Body, "bench::Body", c.base<Object>().factory().accessor("x", &Body::x, &Body::setX))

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

// Collects the per-iteration CPU times so the ratio can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void printRatios() const {
    double direct = times_.at("DirectSetter");
    std::printf("by name / direct: %.1fx\nresolved / direct: %.1fx\n", times_.at("SetByName") / direct,
                times_.at("SetThroughResolvedProperty") / direct);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  return 0;
}
