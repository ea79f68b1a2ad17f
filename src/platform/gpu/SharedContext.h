#pragma once

#include <functional>
#include <memory>
#include <mutex>

struct SDL_Window;

namespace platform::gpu {

// A second GL context in the window's share group, for GL work on background threads: there the
// driver's first touch of a large texture's storage does not hold up a frame. It lives on a
// hidden window of its own (a surface is current on one thread at a time). Made and closed on
// the main thread; `run` may be called from any thread, one call at a time.
class SharedContext {
 public:
  // Null when the platform gives no second window or context; `mainContext` is current again
  // afterwards.
  static std::shared_ptr<SharedContext> create(SDL_Window* mainWindow, void* mainContext);
  SharedContext(const SharedContext&) = delete;
  SharedContext& operator=(const SharedContext&) = delete;

  // Runs `work` with the context current on the calling thread and returns once the GL has
  // carried it out, so other contexts see the result; false, nothing run, once closed.
  bool run(const std::function<void()>& work);
  // Main thread: waits for a `run` under way, then releases the context and its window.
  void close();

 private:
  SharedContext(SDL_Window* window, void* context) : window_(window), context_(context) {}

  std::mutex mutex_;
  SDL_Window* window_;
  void* context_;
};

}  // namespace platform::gpu
