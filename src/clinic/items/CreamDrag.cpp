/*
 * Builds the cream tool and moves it through one cycle: pick-up by the shared pickUp, a 0.2 s fade
 * when dropped, then hidden, which puts it home unseen. The picture sits in dragSprite, which the
 * tweens act on, while the pad stays a direct child of the tool.
 */
#include "clinic/items/CreamDrag.h"

#include "clinic/shell/Game.h"
#include "engine/display/Image.h"
#include "tween/BasicTween.h"

namespace clinic::items {

using engine::display::Image;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(CreamDrag, "clinic.items::CreamDrag", c.base<DragItem>())

CreamDrag::CreamDrag() {
  centerOnTouch = false;
  type = "Cream";
  instance = this;
  makeGraphics();
}

void CreamDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  dragSprite->addChild(runtime::make<Image>(shell::Game::assets()->getTexture("pasta")).get());
  addChild(dragSprite.get());
  // The pivot needs the picture's size, so it is set after the picture has been added.
  dragSprite->setPivotX(dragSprite->width() / 2);
  dragSprite->setPivotY(dragSprite->height() / 2);
  marker = runtime::make<tools::display::Marker>();
  // An invisible pad that widens the area the tube can be taken by.
  auto pad = runtime::make<Image>(shell::Game::assets()->getTexture("kvd"));
  pad->setX(-40);
  pad->setY(-20);
  pad->setScaleX(4);
  pad->setScaleY(4);
  pad->setAlpha(0);
  addChild(pad.get());
}

void CreamDrag::startDrag(const platform::geom::Point& point) {
  touchPoint = runtime::make<platform::geom::Point>(point.x, point.y);
  Grab grab;
  grab.duration = 0.2;
  grab.untouchable = true;
  pickUp(point, grab);
}

void CreamDrag::stopDrag() {
  BasicTween::killTweensOf(dragSprite);
  BasicTween::to(
      dragSprite, 0.2,
      runtime::vars({{"alpha", 0}, {"onComplete", runtime::method(this, &CreamDrag::hidden)}}));
}

// Home, but out of sight until the table reveals it.
void CreamDrag::hidden() {
  // Undoes the fade's alpha 0 and the pick-up's untouchable state, so making the tool visible is
  // enough to offer it again.
  placeHome(1);
  setVisible(false);
}

}  // namespace clinic::items
