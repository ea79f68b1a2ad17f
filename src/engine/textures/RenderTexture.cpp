/*
 * Draws display objects into a GPU texture. `draw` sets up transformation and blend mode and
 * renders one object; outside a bundle it hands that step to `drawBundled`, which picks the
 * target, clears it, runs the step and ends with `closeBundle`. They share one RenderSupport,
 * whose projection is set once at construction. In persistent mode two textures swap roles at the
 * start of a bundle, so the previous result can be copied in as the background.
 */
#include "engine/textures/RenderTexture.h"

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/errors/MissingContextError.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/TextureSmoothing.h"

namespace engine::textures {

using platform::geom::Rectangle;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(RenderTexture, "engine.textures::RenderTexture",
                     c.base<SubTexture>().accessor("isPersistent", &RenderTexture::isPersistent))

namespace {

// A texture to draw into; after a lost context it comes back transparent: the restore leaves
// it empty, which makes the texture clear itself.
Ref<Texture> createTarget(int width, int height, double scale) {
  Ref<Texture> texture = Texture::empty(width, height, RenderTexture::PMA, false, true, scale);
  // Set on the root, since the texture returned by `empty` may be just a region of it; replaces
  // the clearing callback that `empty` installed.
  texture->root()->setOnRestore(runtime::fn([] {}));
  return texture;
}

void requireContext() {
  if (!core::Engine::context()) {
    throw runtime::Exception(runtime::Value(runtime::make<errors::MissingContextError>()));
  }
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, bool persistent, double scale)
    : SubTexture(createTarget(width, height, scale), runtime::make<Rectangle>(0, 0, width, height),
                 true),
      activeTexture_(parent()),
      support_(runtime::make<core::RenderSupport>()) {
  const ConcreteTexture& target = *activeTexture_->root();
  // Uses the root's size, not the requested one: a 100x50 request at scale 1 may sit in a 128x64
  // root, and the projection has to span the whole GPU texture. Both targets are made with the
  // same arguments, so it also fits after a swap.
  support_->setOrthographicProjection(0, 0, target.width(), target.height());
  if (persistent) {
    bufferTexture_ = createTarget(width, height, scale);
    helperImage_ = runtime::make<display::Image>(bufferTexture_);
    helperImage_->setSmoothing(TextureSmoothing::NONE);
  }
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::draw(display::DisplayObject* object, const platform::geom::Matrix* matrix,
                         double alpha, int antiAliasing) {
  if (!object) return;
  auto step = [&] {
    core::RenderSupport& support = *support_;
    support.loadIdentity();
    support.setBlendModeId(object->blendModeId());
    if (matrix)
      support.prependMatrix(*matrix);
    else
      support.transformMatrix(*object);
    object->render(support, alpha);
  };
  // Inside an open bundle the target is already selected and cleared; opening another would swap
  // and clear again.
  if (drawing_)
    step();
  else
    drawBundled(step, antiAliasing);
}

void RenderTexture::drawBundled(const std::function<void()>& drawingBlock, int) {
  requireContext();
  if (isPersistent()) {
    // After the swap the buffer holds the last result and the helper image shows it, so the
    // texture being read is not the one being drawn into.
    std::swap(activeTexture_, bufferTexture_);
    helperImage_->setTexture(bufferTexture_);
  }
  // Limits drawing to the requested region where the GPU texture is larger.
  const Rectangle clipRect(0, 0, activeTexture_->width(), activeTexture_->height());
  support_->pushClipRect(clipRect);
  support_->setRenderTarget(activeTexture_.get());
  core::RenderSupport::clear();
  // The first bundle has no earlier content to copy and only sets the flag.
  if (isPersistent() && bufferReady_)
    helperImage_->render(*support_, 1.0);
  else
    bufferReady_ = true;
  drawing_ = true;
  try {
    if (drawingBlock) drawingBlock();
  } catch (...) {
    // Also closes the bundle on an exception, so the flag, clip rectangle and render target do not
    // stay set for later drawing.
    closeBundle();
    throw;
  }
  closeBundle();
}

void RenderTexture::closeBundle() {
  drawing_ = false;
  // Has to come before the target changes, or the quads still collected would land in the back
  // buffer.
  support_->finishQuadBatch();
  support_->nextFrame();
  support_->setRenderTarget(nullptr);
  support_->popClipRect();
}

void RenderTexture::clear() {
  requireContext();
  support_->setRenderTarget(activeTexture_.get());
  core::RenderSupport::clear();
  support_->setRenderTarget(nullptr);
}

void RenderTexture::dispose() {
  support_->dispose();
  activeTexture_->dispose();
  if (isPersistent()) {
    bufferTexture_->dispose();
    helperImage_->dispose();
  }
  // The base's parent is one of the two textures released above: skip its own release.
  Texture::dispose();
}

}  // namespace engine::textures
