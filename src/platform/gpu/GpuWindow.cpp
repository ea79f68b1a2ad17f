#include "platform/gpu/GpuWindow.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/app/Application.h"
#include "platform/gpu/Context3D.h"
#include "platform/gpu/PixelRows.h"
#include "platform/gpu/SharedContext.h"
#include "platform/gpu/Stage3D.h"
#include "runtime/core/Error.h"

namespace platform::gpu {

namespace {

[[noreturn]] void sdlError(const std::string& what) {
  runtime::raise(what + ": " + SDL_GetError());
}

GLuint compileShader(GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// Full-window quad from gl_VertexID; the overlay's rows come top first, and its bytes are BGRA.
constexpr const char* kOverlayVertex = R"(#version 300 es
out vec2 uv;
void main() {
  vec2 p = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  uv = vec2(p.x, 1.0 - p.y);
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kOverlayFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D overlay;
in vec2 uv;
out vec4 color;
void main() { color = texture(overlay, uv).bgra; }
)";

}  // namespace

namespace {

// The GL driver takes its per-frame working memory afresh and frees it when the frame is done.
// By default the C allocator hands the freed top of the heap back to the system each time, so
// every frame paid two system calls and the page faults of touching that memory again.
void keepFreedHeap() {
#ifdef __GLIBC__
  static const bool once = [] {
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 4 << 20);
    return true;
  }();
  static_cast<void>(once);
#endif
}

#ifdef __SANITIZE_ADDRESS__
// The GL driver keeps blocks for the life of the process and is unloaded when the last window
// closes: its blocks would then show as leaks from an unknown module. Under the sanitizers every
// library loaded by then stays mapped to the end, and the driver's blocks stay reachable from its
// own data.
void keepLibrariesLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0])
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#else
void keepLibrariesLoaded() {}
#endif

// Mesa's software rasteriser has a fast path for a target of one BGRA colour buffer without
// depth or stencil, such as the window's buffer. That path reads any element of a uniform array
// as its first (a program's fc1 as fc0) and rounds colours down, so it is switched off before
// the driver loads.
void avoidFaultyRasterPath() {
  static const bool once = [] {
    const char* flags = std::getenv("LP_PERF");
    const std::string value =
        flags && *flags ? std::string(flags) + ",no_rast_linear" : "no_rast_linear";
    setenv("LP_PERF", value.c_str(), 1);
    return true;
  }();
  static_cast<void>(once);
}

// A window with its GL ES 3.0 context; with `alpha` the window's own buffer keeps alpha, so that
// a layer can draw straight into it. The buffer has no depth or stencil (a layer that asks for
// them draws offscreen), which saves their memory for the game, whose layer needs neither.
// False when SDL or GL refuse.
bool createWindow(int width, int height, const std::string& title, bool visible, bool alpha,
                  SDL_Window*& window, SDL_GLContext& context) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // SDL asks for a 16-bit depth buffer unless told otherwise.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  if (alpha) SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  // Drawn at the drawable size, which is larger than the window's on high-density displays.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                            height, flags);
  if (!window) return false;
  context = SDL_GL_CreateContext(window);
  if (context) return true;
  SDL_DestroyWindow(window);
  window = nullptr;
  return false;
}

}  // namespace

runtime::Ref<GpuWindow> GpuWindow::open(int width, int height, const std::string& title,
                                        bool visible) {
  avoidFaultyRasterPath();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) sdlError("SDL video start failed");
  keepFreedHeap();
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Without alpha every layer is composed from its own offscreen buffer.
  if (!createWindow(width, height, title, visible, true, window, context) &&
      !createWindow(width, height, title, visible, false, window, context)) {
    std::string message =
        std::string("Window or GL ES 3.0 context creation failed: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    runtime::raise(message);
  }
  keepLibrariesLoaded();
  return runtime::adopt(new GpuWindow(window, context));
}

GpuWindow::GpuWindow(SDL_Window* window, void* glContext) : window_(window), glContext_(glContext) {
  makeCurrent();
  int alpha = 0, depth = 0, stencil = 0;
  SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alpha);
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
  alpha_ = alpha >= 8;
  depthStencil_ = depth >= 16 && stencil >= 8;
  presentPhaseHook_ = app::Application::instance().addPhaseHook(app::Phase::Present, [this] {
    if (presentRequested_) present();
  });
}

GpuWindow::~GpuWindow() {
  app::Application::instance().removePhaseHook(presentPhaseHook_);
  makeCurrent();
  for (auto& stage : stage3Ds_)
    if (auto& context = stage->context3D()) context->lose();
  if (overlayProgram_) glDeleteProgram(overlayProgram_);
  if (overlayTexture_) glDeleteTextures(1, &overlayTexture_);
  if (overlayVao_) glDeleteVertexArrays(1, &overlayVao_);
  if (previousFrame_) glDeleteSync(static_cast<GLsync>(previousFrame_));
  if (sharedContext_) sharedContext_->close();
  SDL_GL_DeleteContext(glContext_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GpuWindow::makeCurrent() const {
  SDL_GL_MakeCurrent(window_, glContext_);
}

const std::shared_ptr<SharedContext>& GpuWindow::sharedContext() {
  if (!sharedContextTried_) {
    sharedContextTried_ = true;
    sharedContext_ = SharedContext::create(window_, glContext_);
  }
  return sharedContext_;
}

int GpuWindow::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GpuWindow::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void GpuWindow::setSize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
}

const std::vector<runtime::Ref<Stage3D>>& GpuWindow::stage3Ds() {
  if (stage3Ds_.empty())
    for (int i = 0; i < 4; ++i) stage3Ds_.push_back(runtime::make<Stage3D>(*this));
  return stage3Ds_;
}

bool GpuWindow::isSoleLayer(const Stage3D& stage) const {
  if (!stage.visible()) return false;
  for (const auto& other : stage3Ds_) {
    if (other.get() != &stage && other->context3D() && !other->context3D()->isDisposed())
      return false;
  }
  return true;
}

uint32_t GpuWindow::addPresentHook(Hook hook) {
  hooks_.emplace_back(nextHookId_, std::move(hook));
  return nextHookId_++;
}

void GpuWindow::removePresentHook(uint32_t id) {
  std::erase_if(hooks_, [id](const auto& h) { return h.first == id; });
}

void GpuWindow::ensureOverlayProgram() {
  if (overlayProgram_) return;
  GLuint vs = compileShader(GL_VERTEX_SHADER, kOverlayVertex);
  GLuint fs = compileShader(GL_FRAGMENT_SHADER, kOverlayFragment);
  overlayProgram_ = glCreateProgram();
  glAttachShader(overlayProgram_, vs);
  glAttachShader(overlayProgram_, fs);
  glLinkProgram(overlayProgram_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  glGenVertexArrays(1, &overlayVao_);
  overlaySamplerLocation_ = glGetUniformLocation(overlayProgram_, "overlay");
}

void GpuWindow::ensureOverlayTexture() {
  ensureOverlayProgram();
  if (overlayTexture_) return;
  glGenTextures(1, &overlayTexture_);
  glBindTexture(GL_TEXTURE_2D, overlayTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GpuWindow::clearOverlay() {
  contentWidth_ = contentHeight_ = 0;
  if (!overlayTexture_) return;
  makeCurrent();
  glDeleteTextures(1, &overlayTexture_);
  overlayTexture_ = 0;
}

namespace {

// The smallest box holding every pixel whose alpha is not zero (premultiplied: the others add
// nothing when blended); width 0 when there is none.
std::array<int, 4> contentBox(const uint8_t* bgra, int width, int height, int stride) {
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = bgra + static_cast<ptrdiff_t>(y) * stride;
    int first = 0;
    while (first < width && row[first * 4 + 3] == 0) ++first;
    if (first == width) continue;
    int last = width - 1;
    while (row[last * 4 + 3] == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  if (right < 0) return {0, 0, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

void GpuWindow::setOverlay(const uint8_t* bgra, int width, int height, int stride) {
  if (!bgra || width <= 0 || height <= 0 || stride < width * 4)
    runtime::raise<runtime::ArgumentError>("Overlay pixels are missing or malformed.");
  const auto [x, y, w, h] = contentBox(bgra, width, height, stride);
  if (w == 0) return clearOverlay();
  makeCurrent();
  ensureOverlayTexture();
  overlayWidth_ = width;
  overlayHeight_ = height;
  contentX_ = x;
  contentY_ = y;
  contentWidth_ = w;
  contentHeight_ = h;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, overlayTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, stride / 4);
  // Uploaded as RGBA bytes; the shader swaps red and blue back.
  const uint8_t* first = bgra + static_cast<ptrdiff_t>(contentY_) * stride + contentX_ * 4;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, contentWidth_, contentHeight_, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, first);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GpuWindow::drawOverlay() {
  if (contentWidth_ == 0) return;
  makeCurrent();
  const int w = this->width(), h = this->height();
  // The content box, scaled to the window, in GL's bottom-up coordinates; the full-window quad
  // of the shader fills exactly the viewport.
  const double sx = static_cast<double>(w) / overlayWidth_;
  const double sy = static_cast<double>(h) / overlayHeight_;
  const int left = static_cast<int>(contentX_ * sx);
  const int right = static_cast<int>(std::ceil((contentX_ + contentWidth_) * sx));
  const int top = static_cast<int>(contentY_ * sy);
  const int bottom = static_cast<int>(std::ceil((contentY_ + contentHeight_) * sy));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, overlayTexture_);
  glBindSampler(0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(left, h - bottom, right - left, bottom - top);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(overlayProgram_);
  glUniform1i(overlaySamplerLocation_, 0);
  glBindVertexArray(overlayVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

std::vector<uint8_t> GpuWindow::readPixels() const {
  makeCurrent();
  int w = width(), h = height();
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  PixelRows::readTopFirst(h, w, h, out.data(), w * 4);
  return out;
}

void GpuWindow::drawLayers() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (auto& stage : stage3Ds_) {
    // A layer that drew into the window's buffer is the only one: the picture is there.
    if (stage->context3D() && !stage->context3D()->isDisposed() &&
        stage->context3D()->drewToWindow())
      return;
  }
  glViewport(0, 0, width(), height());
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(((background_ >> 16) & 0xff) / 255.f, ((background_ >> 8) & 0xff) / 255.f,
               (background_ & 0xff) / 255.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  for (auto& stage : stage3Ds_)
    if (stage->visible() && stage->context3D()) stage->context3D()->blitToWindow(height());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GpuWindow::runHooks() {
  // Hooks added by a hook wait for the next present; a hook may remove itself or others. Hooks
  // stay in id order, so the walk goes on after the id just run.
  const uint32_t limit = nextHookId_;
  for (size_t i = 0; i < hooks_.size() && hooks_[i].first < limit;) {
    const uint32_t id = hooks_[i].first;
    Hook hook = hooks_[i].second;
    hook();
    i = static_cast<size_t>(
        std::find_if(hooks_.begin(), hooks_.end(), [id](const auto& h) { return h.first > id; }) -
        hooks_.begin());
  }
}

void GpuWindow::present() {
  presentRequested_ = false;
  makeCurrent();
  drawLayers();
  runHooks();
  // The swap of an offscreen (pbuffer) surface does not flush: without this a threaded driver
  // keeps every frame's commands queued, and memory grows by every frame shown.
  glFlush();
  SDL_GL_SwapWindow(window_);
  throttle();
}

void GpuWindow::throttle() {
  // One frame in flight at most: a loop that prepares frames faster than the driver draws them
  // (a software rasteriser, a loop without vsync) would queue frame after frame, and the
  // driver keeps the memory of every frame it ever had queued at once.
  if (previousFrame_) {
    glClientWaitSync(static_cast<GLsync>(previousFrame_), 0, kFrameWaitNs);
    glDeleteSync(static_cast<GLsync>(previousFrame_));
  }
  previousFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace platform::gpu
