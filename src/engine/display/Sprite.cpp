#include "engine/display/Sprite.h"

#include <limits>

#include "engine/core/RenderSupport.h"
#include "engine/display/Stage.h"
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

Ref<Rectangle> helperRect() {
  static Ref<Rectangle> r = runtime::make<Rectangle>();
  return r;
}

}  // namespace

void Sprite::setClipRect(const Ref<Rectangle>& value) {
  if (clipRect_ && value)
    clipRect_->copyFrom(value);
  else
    clipRect_ = value ? value->clone() : nullptr;
}

Ref<Rectangle> Sprite::getClipRect(DisplayObject* targetSpace, Ref<Rectangle> result) {
  if (!clipRect_) return nullptr;
  if (!result) result = runtime::make<Rectangle>();
  double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
  getTransformationMatrix(targetSpace, Ref<Matrix>(&helperMatrix()));
  const Rectangle& clip = *clipRect_;
  const double xs[] = {clip.x, clip.x, clip.right(), clip.right()};
  const double ys[] = {clip.y, clip.bottom(), clip.y, clip.bottom()};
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
    if (r.width <= 0 || r.height <= 0) {
      support.popClipRect();
      return;
    }
  }
  DisplayObjectContainer::render(support, parentAlpha);
  if (clipRect_) support.popClipRect();
}

}  // namespace engine::display
