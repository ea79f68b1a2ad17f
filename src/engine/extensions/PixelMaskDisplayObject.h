#pragma once

#include "engine/display/DisplayObjectContainer.h"

namespace platform::gpu {
class Stage3D;
}
namespace engine::display {
class Image;
}
namespace engine::textures {
class RenderTexture;
}

namespace engine::extensions {

// A container whose children show only where the mask has pixels, weighted by the mask's alpha
// (or only where it has none, when inverted). Each frame the mask goes into one render texture,
// the children into a second, the first is blended over the second, and the result is drawn as
// one image. The textures have the mask's size when they are built and are rebuilt only when
// the mask or `inverted` is set, and after a new GPU context.
class PixelMaskDisplayObject : public display::DisplayObjectContainer {
  RUNTIME_CLASS
 public:
  static constexpr const char* MASK_MODE_NORMAL = "mask";
  static constexpr const char* MASK_MODE_INVERTED = "maskinverted";

  // A scale of 0 or less means the engine's content scale factor. Needs a current engine.
  explicit PixelMaskDisplayObject(double scaleFactor = -1);
  ~PixelMaskDisplayObject() override;

  // Disposes the children and the textures; the mask is left alone.
  void dispose() override;
  void render(core::RenderSupport& support, double parentAlpha) override;

  bool inverted() const { return inverted_; }
  void setInverted(bool value);
  // Not a child and never disposed here; null draws the children unmasked. Error "Mask must
  // have dimensions. Current dimensions are <w>x<h>." for a mask without area.
  void setMask(display::DisplayObject* value);

 protected:
  void onContextCreated(const runtime::Value& event);
  void clearRenderTextures();
  void refreshRenderTextures();
  // The composite pass: the children, then the mask image blended over them.
  void drawRenderTextures();

 private:
  runtime::Ref<runtime::Function> contextListener();

  bool superRenderFlag_ = false;
  bool inverted_ = false;
  runtime::Ref<display::DisplayObject> mask_;
  runtime::Ref<textures::RenderTexture> renderTexture_;
  runtime::Ref<textures::RenderTexture> maskRenderTexture_;
  runtime::Ref<display::Image> image_;
  runtime::Ref<display::Image> maskImage_;
  double scaleFactor_;
  runtime::Ref<platform::gpu::Stage3D> stage3D_;
};

}  // namespace engine::extensions
