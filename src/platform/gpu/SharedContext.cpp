/*
 * Makes a second GL context and lends it to one calling thread at a time. The mutex keeps `run`
 * and `close` apart, and a null context marks the closed state.
 */
#include "platform/gpu/SharedContext.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

namespace platform::gpu {

std::shared_ptr<SharedContext> SharedContext::create(SDL_Window* mainWindow, void* mainContext) {
  SDL_GL_MakeCurrent(mainWindow, mainContext);  // the context to share with
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  // The attribute is global to SDL and would also apply to contexts created later.
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  // Creating a context can change the current one, so the main one is restored, on failure too.
  SDL_GL_MakeCurrent(mainWindow, mainContext);
  if (!context) {
    if (window) SDL_DestroyWindow(window);
    return nullptr;
  }
  // Free until a background thread takes it.
  return std::shared_ptr<SharedContext>(new SharedContext(window, context));
}

bool SharedContext::run(const std::function<void()>& work) {
  std::lock_guard lock(mutex_);
  if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) return false;
  work();
  glFinish();
  // Unbound so that another thread can make it current next.
  SDL_GL_MakeCurrent(nullptr, nullptr);
  return true;
}

void SharedContext::close() {
  std::lock_guard lock(mutex_);
  if (!context_) return;
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

}  // namespace platform::gpu
