#pragma once

#include <functional>

#include "engine/textures/SubTexture.h"

namespace engine::core {
class RenderSupport;
}
namespace engine::display {
class DisplayObject;
class Image;
}  // namespace engine::display

namespace engine::textures {

// A texture that display objects are drawn into on the GPU, through its own render state. A
// persistent one keeps what earlier bundles drew: two textures take turns, and each bundle
// starts by copying the previous content into the freshly cleared one.
class RenderTexture : public SubTexture {
  RUNTIME_CLASS
 public:
  static constexpr bool PMA = true;

  // Size in points; a scale of 0 or less means the engine's content scale factor.
  RenderTexture(int width, int height, bool persistent = true, double scale = -1);
  ~RenderTexture() override;

  // Draws the object (with its children) at `matrix`, or at its own transformation when null;
  // a null object does nothing. Joins an open bundle, else makes a bundle of its own.
  // `antiAliasing` has no effect.
  void draw(display::DisplayObject* object, const platform::geom::Matrix* matrix = nullptr,
            double alpha = 1.0, int antiAliasing = 0);
  // Runs the block (which calls `draw`) in one bundle: one target switch, clear and flush.
  void drawBundled(const std::function<void()>& drawingBlock, int antiAliasing = 0);
  // Makes the active texture fully transparent.
  void clear();
  void dispose() override;
  bool isPersistent() const { return bufferTexture_ != nullptr; }

  // Those of the active texture: they change with every bundle of a persistent texture.
  platform::gpu::TextureBase* base() const override { return activeTexture_->base(); }
  ConcreteTexture* root() const override { return activeTexture_->root(); }

 private:
  // Draws what was collected and sends drawing back to the back buffer.
  void closeBundle();

  runtime::Ref<Texture> activeTexture_;
  runtime::Ref<Texture> bufferTexture_;
  runtime::Ref<display::Image> helperImage_;
  bool drawing_ = false;
  bool bufferReady_ = false;
  runtime::Ref<core::RenderSupport> support_;
};

}  // namespace engine::textures
