/*
 * Holds a bottle and its drop animation as two children that are placed separately. startDrag
 * tilts the bottle and puts the working point, the drops and the marker beside it, then startUsig
 * and stopUsig turn the dripping on and off. stopDrag fades the bottle out, and faded resets it at
 * home ready for the next drag.
 */
#include "clinic/items/eyedrops/EyedropsDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/shell/Game.h"
#include "engine/display/Image.h"
#include "tween/BasicTween.h"

namespace clinic::items::eyedrops {

using platform::geom::Point;
using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(EyedropsDrag, "clinic.items.eyedrops::EyedropsDrag", c.base<DragItem>())

EyedropsDrag::EyedropsDrag() {
  type = ItemsType::EYEDROPS;
  dragSprite = runtime::make<engine::display::Sprite>();
  auto bottle =
      runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("eyedrops/eyedrops"));
  dragSprite->addChild(bottle.get());
  dragSprite->setPivotX(dragSprite->width() * 0.5);
  // The pivot is at the middle of the bottom edge, so the bottle turns and scales around that
  // point.
  dragSprite->setPivotY(dragSprite->height());
  hitPoint = runtime::make<Point>(-110, 10);
  drops = runtime::make<DropsAni>();
  // Added before the bottle, so the drops are drawn behind it.
  addChild(drops.get());
  addChild(dragSprite.get());
  marker = runtime::make<tools::display::Marker>(0, 0);
}

void EyedropsDrag::startDrag(const Point& point) {
  BasicTween::killTweensOf(dragSprite);
  BasicTween::to(dragSprite, 0.4,
                 vars({{"scaleX", 1.2},
                       {"scaleY", 1.2},
                       {"x", point.x + 30},
                       {"y", point.y - 50},
                       {"rotation", -2},
                       {"alpha", 1}}));
  // For a grab at (200, 300) the bottle heads for (230, 250), the working point is (90, 340) and
  // the drops start 25 units above it, at (90, 315). These jump there at once, while the bottle
  // takes 0.4 s.
  hitPoint = runtime::make<Point>(point.x - 110, point.y + 40);
  drops->setX(hitPoint->x);
  drops->setY(hitPoint->y - 25);
  marker->setX(hitPoint->x);
  marker->setY(hitPoint->y);
  setTouchable(false);
}

void EyedropsDrag::startUsig() {
  drops->start();
}

void EyedropsDrag::stopUsig() {
  drops->stop();
}

void EyedropsDrag::stopDrag() {
  BasicTween::killTweensOf(dragSprite);
  BasicTween::to(dragSprite, 0.2,
                 vars({{"alpha", 0}, {"onComplete", runtime::method(this, &EyedropsDrag::faded)}}));
  BasicTween::to(dragSprite, 0.3, vars({{"scaleX", 1}, {"scaleY", 1}, {"delay", 0.2}}));
}

// Runs while the bottle is invisible, so the jump home is not seen. It is left at a scale of 0.2,
// from which stopDrag's delayed tween brings it to full size.
void EyedropsDrag::faded() {
  dragSprite->setAlpha(1);
  if (defaultPosition()) {
    setX(defaultPosition()->x);
    setY(defaultPosition()->y);
  }
  dragSprite->setY(0);
  dragSprite->setX(0);
  dragSprite->setRotation(0);
  state = 0;
  dragSprite->setScaleY(0.2);
  dragSprite->setScaleX(0.2);
  setTouchable(true);
}

void EyedropsDrag::dispose() {
  // The marker is not added as a child here, so it is disposed by hand.
  if (marker) marker->dispose();
  DragItem::dispose();
}

}  // namespace clinic::items::eyedrops
