/*
 * Lets the pot be dragged once and drops it where it is let go. The start of the touch dispatches
 * onRemove; its end takes the listener off and starts the fall, which finishes in remove, where
 * the pot is disposed.
 */
#include "clinic/patient/HoneyPot.h"

#include "clinic/patient/Pictures.h"
#include "engine/events/TouchPhase.h"
#include "tween/BasicTween.h"

namespace clinic::patient {

using engine::events::TouchPhase;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(HoneyPot, "clinic.patient::HoneyPot", c.base<engine::display::Sprite>())

HoneyPot::HoneyPot() {
  // createSplinter has to come first, since createActions listens on the `pot` it makes.
  createSplinter();
  createActions();
  onRemove = runtime::make<signals::Signal>();
}

void HoneyPot::createSplinter() {
  pot = runtime::make<engine::display::Sprite>();
  pot->addChild(Pictures::centred("honney_pot").get());
  addChild(pot.get());
}

void HoneyPot::createActions() {
  pot->addEventListener(engine::events::TouchEvent::TOUCH,
                        runtime::method(this, &HoneyPot::onTouch));
}

void HoneyPot::onTouch(engine::events::TouchEvent* event) {
  const std::string phase = DragOff::onTouch(drag, *event);
  if (phase == TouchPhase::BEGAN) {
    onRemove->dispatch();
  } else if (phase == TouchPhase::ENDED) {
    // Without its listener a falling pot cannot be picked up again.
    drag.dragObject->removeEventListener(engine::events::TouchEvent::TOUCH,
                                         runtime::method(this, &HoneyPot::onTouch));
    DragOff::fall(drag.dragObject, runtime::method(this, &HoneyPot::remove));
  }
}

void HoneyPot::remove() {
  removeFromParent();
  dispose();
}

void HoneyPot::dispose() {
  // The fall ends by calling remove, so a pot disposed in mid-fall must not keep its tween.
  if (pot) BasicTween::killTweensOf(pot);
  drag.dragObject.reset();
  Sprite::dispose();
}

}  // namespace clinic::patient
