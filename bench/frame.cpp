// One steady frame of the launcher's picture (the engine's test picture under the native
// overlay), headless at 640 × 960: wall time per frame with glFinish on both ends, and the
// allocations our code makes per frame, counted by a replaced global operator new on the main
// thread (the GL driver's own threads and C allocations are not ours).
//
//   build/bench/bench_frame
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Launcher.h"
#include "platform/app/Application.h"

namespace {

std::atomic<bool> counting{false};
thread_local bool mainThread = false;
uint64_t allocations = 0;

void* allocate(std::size_t size) {
  if (mainThread && counting.load(std::memory_order_relaxed)) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void LauncherFrame(benchmark::State& state) {
  static Launcher launcher(LaunchOptions::parse({"--headless", "--fixed-step"}));
  static bool started = false;
  auto& app = platform::app::Application::instance();
  if (!started) {
    launcher.start();
    app.runFrames(10);  // context, root, programs, buffers and overlay are made
    started = true;
  }
  mainThread = true;
  glFinish();
  allocations = 0;
  for (auto _ : state) {
    counting = true;
    app.runFrames(1);
    counting = false;
    glFinish();
  }
  state.counters["allocs/frame"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

BENCHMARK(LauncherFrame)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
