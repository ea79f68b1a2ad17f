/*
 * Shows a container's children through the alpha of another display object. Each masked frame
 * draws the mask into one texture and the children into a second, multiplies the second by the
 * mask's alpha with a custom blend mode, and renders the result as an image. Drawing the children
 * calls this object's own render again, and a flag tells that inner call to draw normally.
 * Textures and images are rebuilt when the mask, the inversion or the GPU context changes.
 */
#include "engine/extensions/PixelMaskDisplayObject.h"

#include "engine/core/Engine.h"
#include "engine/display/BlendMode.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/textures/RenderTexture.h"
#include "platform/gpu/Stage3D.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"

namespace engine::extensions {

using runtime::Ref;

RUNTIME_DEFINE_CLASS(PixelMaskDisplayObject, "engine.extensions::PixelMaskDisplayObject",
                     c.base<display::DisplayObjectContainer>()
                         .factory<double>()
                         .accessor("inverted", &PixelMaskDisplayObject::inverted,
                                   &PixelMaskDisplayObject::setInverted)
                         .writeOnly("mask", &PixelMaskDisplayObject::setMask))

PixelMaskDisplayObject::PixelMaskDisplayObject(double scaleFactor) : scaleFactor_(scaleFactor) {
  // A source factor of zero drops the mask's own colour, and the destination factor scales what is
  // already there. Content of 0.8 under mask alpha 0.25 becomes 0.2, or 0.6 when inverted.
  display::BlendMode::registerMode(MASK_MODE_NORMAL, "zero", "sourceAlpha");
  display::BlendMode::registerMode(MASK_MODE_INVERTED, "zero", "oneMinusSourceAlpha");
  core::Engine* engine = core::Engine::current();
  if (!engine) runtime::throwNullReference();
  stage3D_ = Ref<platform::gpu::Stage3D>(engine->stage3D());
  // The last argument asks for a weak listener, so the stage does not keep this object alive.
  stage3D_->addEventListener(events::Event::CONTEXT3D_CREATE, contextListener(), false, 0, true);
}

PixelMaskDisplayObject::~PixelMaskDisplayObject() = default;

Ref<runtime::Function> PixelMaskDisplayObject::contextListener() {
  return runtime::method(this, &PixelMaskDisplayObject::onContextCreated)->weakBinding();
}

void PixelMaskDisplayObject::onContextCreated(const runtime::Value&) {
  refreshRenderTextures();
}

void PixelMaskDisplayObject::dispose() {
  clearRenderTextures();
  if (stage3D_) {
    stage3D_->removeEventListener(events::Event::CONTEXT3D_CREATE, contextListener());
    stage3D_.reset();
  }
  DisplayObjectContainer::dispose();
}

void PixelMaskDisplayObject::setInverted(bool value) {
  inverted_ = value;
  // The blend mode is chosen during the rebuild, which is how the new value takes effect.
  refreshRenderTextures();
}

void PixelMaskDisplayObject::setMask(display::DisplayObject* value) {
  // The old mask is dropped before the checks, so a rejected mask leaves the container drawing
  // unmasked.
  mask_.reset();
  if (!value) {
    clearRenderTextures();
    return;
  }
  const double width = value->width();
  const double height = value->height();
  if (width == 0 || height == 0) {
    runtime::raise("Mask must have dimensions. Current dimensions are " +
                   runtime::numberToString(width) + "x" + runtime::numberToString(height) + ".");
  }
  mask_ = Ref<display::DisplayObject>(value);
  refreshRenderTextures();
}

void PixelMaskDisplayObject::clearRenderTextures() {
  if (maskRenderTexture_) maskRenderTexture_->dispose();
  if (renderTexture_) renderTexture_->dispose();
  if (image_) image_->dispose();
  if (maskImage_) maskImage_->dispose();
}

void PixelMaskDisplayObject::refreshRenderTextures() {
  if (!mask_) return;
  clearRenderTextures();
  auto createTexture = [this] {
    // The size is read from the mask here and fractions are cut off, so 100.7 becomes 100. A mask
    // that changes size later needs another rebuild.
    return runtime::make<textures::RenderTexture>(
        runtime::toInt32(mask_->width()), runtime::toInt32(mask_->height()), false, scaleFactor_);
  };
  maskRenderTexture_ = createTexture();
  renderTexture_ = createTexture();
  image_ = runtime::make<display::Image>(renderTexture_);
  maskImage_ = runtime::make<display::Image>(maskRenderTexture_);
  maskImage_->setBlendMode(inverted_ ? MASK_MODE_INVERTED : MASK_MODE_NORMAL);
}

void PixelMaskDisplayObject::render(core::RenderSupport& support, double parentAlpha) {
  // The flag is cleared however the pass ends, so a failed frame does not leave the container
  // drawing unmasked for good.
  struct ClearFlag {
    bool& flag;
    ~ClearFlag() { flag = false; }
  } clearFlag{superRenderFlag_};
  // The second case is a plain container; the first is the inner call made through
  // drawRenderTextures.
  if (superRenderFlag_ || !mask_) {
    DisplayObjectContainer::render(support, parentAlpha);
    return;
  }
  superRenderFlag_ = true;
  maskRenderTexture_->draw(mask_.get());
  renderTexture_->drawBundled([this] { drawRenderTextures(); });
  image_->render(support, parentAlpha);
}

void PixelMaskDisplayObject::drawRenderTextures() {
  const double scaleX = this->scaleX();
  const double scaleY = this->scaleY();
  const double x = this->x();
  const double y = this->y();
  // The transform is neutralised while drawing into the texture, because the finished image is
  // rendered under the container's transform and would otherwise get it twice.
  setY(0);
  setX(0);
  setScaleY(1);
  setScaleX(1);
  renderTexture_->draw(this);
  setScaleX(scaleX);
  setScaleY(scaleY);
  setX(x);
  setY(y);
  // Must follow the children, since its blend mode scales the pixels already in the texture.
  renderTexture_->draw(maskImage_.get());
}

}  // namespace engine::extensions
