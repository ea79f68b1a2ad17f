#include "clinic/patient/HoneyPot.h"

#include "clinic/patient/Pictures.h"
#include "engine/events/TouchPhase.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"
#include "tween/easing/Quad.h"

namespace clinic::patient {

using engine::events::TouchPhase;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(HoneyPot, "clinic.patient::HoneyPot", c.base<engine::display::Sprite>())

HoneyPot::HoneyPot() {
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
  dragObject = Ref<engine::display::DisplayObject>(
      dynamic_cast<engine::display::DisplayObject*>(event->currentTarget()));
  const auto touches = event->getTouches(dragObject.get());
  if (touches.empty()) return;
  engine::events::Touch& touch = *touches.front();
  const Ref<Point> p = touch.getLocation(dragObject->parent());
  if (touch.phase() == TouchPhase::BEGAN) {
    began(*p);
  } else if (touch.phase() == TouchPhase::MOVED && moveState == 1) {
    dragObject->setX(p->x - localPos->x);
    dragObject->setY(p->y - localPos->y);
  } else if (touch.phase() == TouchPhase::ENDED) {
    ended();
  }
}

void HoneyPot::began(const Point& p) {
  moveState = 1;
  localPos = runtime::make<Point>(p.x - dragObject->x(), p.y - dragObject->y());
  dragObject->parent()->addChild(dragObject.get());
  BasicTween::to(
      dragObject, 0.3,
      vars({{"scaleX", 1.2}, {"scaleY", 1.2}, {"ease", tween::easing::Back::easeOut()}}));
  onRemove->dispatch();
}

void HoneyPot::ended() {
  moveState = 0;
  dragObject->removeEventListener(engine::events::TouchEvent::TOUCH,
                                  runtime::method(this, &HoneyPot::onTouch));
  BasicTween::to(dragObject, 0.4,
                 vars({{"y", dragObject->y() + 300},
                       {"alpha", 0},
                       {"ease", tween::easing::Quad::easeOut()},
                       {"onComplete", runtime::method(this, &HoneyPot::remove)}}));
}

void HoneyPot::remove() {
  removeFromParent();
  dispose();
}

void HoneyPot::dispose() {
  if (pot) BasicTween::killTweensOf(pot);
  dragObject.reset();
  Sprite::dispose();
}

}  // namespace clinic::patient
