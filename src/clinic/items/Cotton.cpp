/*
 * Lifts the graphic on pick-up and moves the marker to the hit point; release only kills the
 * running tweens, which leaves the graphic where it is.
 */
#include "clinic/items/Cotton.h"

#include <utility>

#include "clinic/shell/Game.h"
#include "tween/BasicTween.h"

namespace clinic::items {

RUNTIME_DEFINE_CLASS(Cotton, "clinic.items::Cotton", c.base<DragItem>())

Cotton::Cotton(std::string pickUpSound) : pickUpSound(std::move(pickUpSound)) {
  centerOnTouch = false;
}

void Cotton::startDrag(const platform::geom::Point& grab) {
  pickUp(grab, {.sound = pickUpSound,
                .startScaleRotation = std::pair{0.5, 1.57},
                .dy = -40,
                .scale = 1.3,
                .rotation = 0,
                .duration = 0.2,
                .tipY = -40,
                .untouchable = true});
  // This class does not create the marker: a subclass must do so before the first pick-up.
  marker->setX(hitPoint->x);
  marker->setY(hitPoint->y);
}

void Cotton::stopDrag() {
  tween::BasicTween::killTweensOf(dragSprite);
}

void Cotton::addTouchArea(double scaleX, double scaleY, double x, double y) {
  tc = runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("kvd"));
  tc->setScaleX(scaleX);
  tc->setScaleY(scaleY);
  tc->setX(x);
  tc->setY(y);
  // Alpha 0 hides the square but keeps it in place to receive touches. Subclasses call this after
  // adding dragSprite, so the area lies on top.
  tc->setAlpha(0);
  addChild(tc.get());
}

}  // namespace clinic::items
