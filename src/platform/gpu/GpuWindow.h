#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Object.h"

struct SDL_Window;

namespace platform::gpu {

class SharedContext;
class Stage3D;

// The SDL window with its OpenGL ES 3.0 context, shared by the GPU layers (Stage3D), the native
// display list (which draws its picture as an overlay before present) and the launcher.
// Presenting composes: background colour, each visible Stage3D's last presented back buffer in
// layer order, then the present hooks (overlay, screenshot), then the buffer swap. A layer that
// is alone, covers the window and needs no depth or stencil (the window's buffer has none) draws
// straight into the window's buffer, which then needs no composing. A layer's present asks for
// the picture; the loop's present phase shows it.
class GpuWindow : public runtime::Object {
 public:
  using Hook = std::function<void()>;

  // Opens a resizable window of `width` × `height` logical pixels; with `visible` false (or SDL's
  // offscreen driver) nothing appears on screen. Raises a runtime Error when SDL or GL fail.
  static runtime::Ref<GpuWindow> open(int width, int height, const std::string& title,
                                      bool visible);
  ~GpuWindow() override;

  SDL_Window* sdlWindow() const { return window_; }
  // Makes the window's GL context current on this thread.
  void makeCurrent() const;
  // A context for background threads that shares this one's GL objects, made on first use; null
  // where the platform gives none.
  const std::shared_ptr<SharedContext>& sharedContext();
  // Size of the drawable area in pixels.
  int width() const;
  int height() const;
  void setSize(int width, int height);
  // 0xRRGGBB shown where no layer covers the window.
  void setBackgroundColor(uint32_t rgb) { background_ = rgb & 0xffffff; }
  // The four GPU layers, in drawing order.
  const std::vector<runtime::Ref<Stage3D>>& stage3Ds();
  // Whether `stage` is visible and no other layer has a live context.
  bool isSoleLayer(const Stage3D& stage) const;
  // Whether the window's own buffer keeps alpha, and has depth and stencil bits.
  bool hasAlpha() const { return alpha_; }
  bool hasDepthStencil() const { return depthStencil_; }

  // Hooks run in the order added, after the layers are drawn and before the swap.
  uint32_t addPresentHook(Hook hook);
  void removePresentHook(uint32_t id);
  // Keeps premultiplied BGRA pixels (top row first) as the overlay; upload only when they change.
  void setOverlay(const uint8_t* bgra, int width, int height, int stride);
  // No overlay from now on; its pixels on the GPU are freed.
  void clearOverlay();
  // Draws the overlay, stretched over the whole window, with "normal" premultiplied blending;
  // meant for a present hook. Only the part that holds pixels is uploaded and drawn: nothing
  // before the first setOverlay or while it is fully transparent (which keeps no texture).
  void drawOverlay();
  // The window's current picture as premultiplied BGRA, top row first (for screenshots: call it
  // from a present hook).
  std::vector<uint8_t> readPixels() const;
  // Composes and shows the picture now.
  void present();
  // Shows the picture at the loop's next present phase.
  void requestPresent() { presentRequested_ = true; }

 private:
  GpuWindow(SDL_Window* window, void* glContext);
  void drawLayers();
  void runHooks();
  void ensureOverlayProgram();
  void ensureOverlayTexture();
  // Waits, after a swap, until the frame before it has been drawn.
  void throttle();

  SDL_Window* window_;
  void* glContext_;
  std::shared_ptr<SharedContext> sharedContext_;
  bool sharedContextTried_ = false;
  uint32_t background_ = 0;
  std::vector<runtime::Ref<Stage3D>> stage3Ds_;
  std::vector<std::pair<uint32_t, Hook>> hooks_;
  uint32_t nextHookId_ = 1;
  uint32_t overlayProgram_ = 0, overlayTexture_ = 0, overlayVao_ = 0;
  int overlaySamplerLocation_ = -1;
  // The overlay's size and the box of its pixels that are not fully transparent (empty: none).
  int overlayWidth_ = 0, overlayHeight_ = 0;
  int contentX_ = 0, contentY_ = 0, contentWidth_ = 0, contentHeight_ = 0;
  bool alpha_ = false;
  bool depthStencil_ = false;
  bool presentRequested_ = false;
  uint32_t presentPhaseHook_ = 0;
  void* previousFrame_ = nullptr;  // the fence (GLsync) of the frame last swapped
  // A frame the driver has not drawn in this time is waited for no longer.
  static constexpr uint64_t kFrameWaitNs = 1'000'000'000;
};

}  // namespace platform::gpu
