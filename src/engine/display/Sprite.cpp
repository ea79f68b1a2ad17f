/*
 * Adds a clip rectangle and flattening to a container. flatten only sets a request; the next
 * render that takes the flattened path compiles the subtree into quad batches, and later frames
 * draw those without walking the children. The clip rectangle is kept in the sprite's own
 * coordinates and is converted for bounds and rendering, while hit tests use it directly.
 */
#include "engine/display/Sprite.h"

#include <limits>

#include "engine/core/RenderSupport.h"
#include "engine/display/BlendMode.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/RectangleUtil.h"

namespace engine::display {

using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(Sprite, "engine.display::Sprite",
                     c.base<DisplayObjectContainer>().factory<>().accessor("clipRect",
                                                                           &Sprite::clipRect,
                                                                           &Sprite::setClipRect))

namespace {

Matrix& helperMatrix() {
  static Ref<Matrix> m = runtime::make<Matrix>();
  return *m;
}

Point& helperPoint() {
  static Ref<Point> p = runtime::make<Point>();
  return *p;
}

// Shared by getBounds and render of all sprites, so its contents must be used before another
// sprite fills it.
Ref<Rectangle> helperRect() {
  static Ref<Rectangle> r = runtime::make<Rectangle>();
  return r;
}

}  // namespace

Sprite::~Sprite() = default;

void Sprite::dispose() {
  disposeFlattenedContents();
  DisplayObjectContainer::dispose();
}

void Sprite::flatten() {
  flattenRequested_ = true;
  broadcastEventWith(events::Event::FLATTEN);
}

void Sprite::unflatten() {
  flattenRequested_ = false;
  disposeFlattenedContents();
}

void Sprite::disposeFlattenedContents() {
  if (!flattenedContents_) return;
  // The batches own GPU buffers, which are released here explicitly before the list goes.
  for (const auto& batch : *flattenedContents_) batch->dispose();
  flattenedContents_.reset();
}

void Sprite::setClipRect(const Ref<Rectangle>& value) {
  // Values are copied in both branches, so later changes to the caller's rectangle do not move the
  // clip.
  if (clipRect_ && value)
    clipRect_->copyFrom(value);
  else
    clipRect_ = value ? value->clone() : nullptr;
}

Ref<Rectangle> Sprite::getClipRect(DisplayObject* targetSpace, Ref<Rectangle> result) {
  if (!clipRect_) return nullptr;
  if (!result) result = runtime::make<Rectangle>();
  // The extremes start inverted, so the first corner replaces them all.
  double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
  getTransformationMatrix(targetSpace, Ref<Matrix>(&helperMatrix()));
  const Rectangle& clip = *clipRect_;
  const double xs[] = {clip.x, clip.x, clip.right(), clip.right()};
  const double ys[] = {clip.y, clip.bottom(), clip.y, clip.bottom()};
  // All four corners are transformed, because rotation can make any of them the outermost. A 10 by
  // 20 clip turned by 90 degrees gives a box 20 wide and 10 high.
  for (int i = 0; i < 4; ++i) {
    utils::MatrixUtil::transformCoords(helperMatrix(), xs[i], ys[i], helperPoint());
    minX = std::min(minX, helperPoint().x);
    maxX = std::max(maxX, helperPoint().x);
    minY = std::min(minY, helperPoint().y);
    maxY = std::max(maxY, helperPoint().y);
  }
  result->setTo(minX, minY, maxX - minX, maxY - minY);
  return result;
}

Ref<Rectangle> Sprite::getBounds(DisplayObject* targetSpace, Ref<Rectangle> result) {
  result = DisplayObjectContainer::getBounds(targetSpace, std::move(result));
  if (clipRect_) {
    // The shared rectangle is filled only after the base call, since nested sprites use it in
    // their own getBounds.
    utils::RectangleUtil::intersect(*result, *getClipRect(targetSpace, helperRect()), *result);
  }
  return result;
}

DisplayObject* Sprite::hitTest(const Point& localPoint, bool forTouch) {
  if (clipRect_ && !clipRect_->contains(localPoint.x, localPoint.y)) return nullptr;
  return DisplayObjectContainer::hitTest(localPoint, forTouch);
}

void Sprite::render(core::RenderSupport& support, double parentAlpha) {
  if (clipRect_) {
    const Rectangle& r = support.pushClipRect(*getClipRect(stage(), helperRect()));
    // Nothing can show through an empty clip, so the subtree is skipped; the pushed entry must
    // still be popped to keep the stack balanced.
    if (r.width <= 0 || r.height <= 0) {
      support.popClipRect();
      return;
    }
  }
  if (isFlattened())
    renderFlattened(support, parentAlpha);
  else
    DisplayObjectContainer::render(support, parentAlpha);
  if (clipRect_) support.popClipRect();
}

void Sprite::renderFlattened(core::RenderSupport& support, double parentAlpha) {
  if (!flattenedContents_) flattenedContents_.emplace();
  if (flattenRequested_) {
    QuadBatch::compile(*this, *flattenedContents_);
    // Compiling filters changes the scissor state.
    support.applyClipRect();
    // Cleared only after compiling, so an exception in between leaves the request standing for the
    // next frame.
    flattenRequested_ = false;
  }
  // Compiling leaves the sprite's own alpha and transformation out of the batches, so changing
  // them needs no new flatten. Alpha is applied here: 0.5 from the parent and 0.8 here give 0.4.
  const double alpha = parentAlpha * this->alpha();
  const Matrix& mvp = *support.mvpMatrix();
  support.finishQuadBatch();
  support.raiseDrawCount(static_cast<int>(flattenedContents_->size()));
  for (const auto& batch : *flattenedContents_) {
    const BlendModeId mode =
        batch->blendModeId() == BlendModeId::AUTO ? support.blendModeId() : batch->blendModeId();
    batch->renderCustom(mvp, alpha, mode);
  }
}

}  // namespace engine::display
