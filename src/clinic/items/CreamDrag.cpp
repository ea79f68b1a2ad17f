#include "clinic/items/CreamDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/shell/Game.h"
#include "tween/BasicTween.h"

namespace clinic::items {

using platform::geom::Point;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(CreamDrag, "clinic.items::CreamDrag", c.base<DragItem>())

CreamDrag::CreamDrag() {
  centerOnTouch = false;
  type = ItemsType::CREAM;
  makeGraphics();
}

void CreamDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  dragSprite->addChild(
      runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("pasta")).get());
  addChild(dragSprite.get());
  dragSprite->setPivotX(dragSprite->width() / 2);
  dragSprite->setPivotY(dragSprite->height() / 2);
  marker = runtime::make<tools::display::Marker>();
  auto pad = runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("kvd"));
  pad->setX(-40);
  pad->setY(-20);
  pad->setScaleX(4);
  pad->setScaleY(4);
  // A touch pad only: it must not show as a square beside the blob.
  pad->setAlpha(0);
  addChild(pad.get());
}

void CreamDrag::startDrag(const Point& point) {
  touchPoint = runtime::make<Point>(point.x, point.y);
  Grab grab;
  grab.duration = 0.2;
  grab.untouchable = true;
  pickUp(point, grab);
  marker->setX(hitPoint->x);
  marker->setY(hitPoint->y);
}

void CreamDrag::stopDrag() {
  BasicTween::killTweensOf(dragSprite);
  BasicTween::to(dragSprite, 0.2, runtime::vars({{"alpha", 0}, {"onComplete", runtime::fn([this] {
                                                                  setX(_defaultPosition->x);
                                                                  setY(_defaultPosition->y);
                                                                  dragSprite->setX(0);
                                                                  dragSprite->setY(0);
                                                                  dragSprite->setRotation(0);
                                                                  dragSprite->setScaleX(1);
                                                                  dragSprite->setScaleY(1);
                                                                  setTouchable(true);
                                                                  dragSprite->setAlpha(1);
                                                                  setVisible(false);
                                                                })}}));
}

}  // namespace clinic::items
