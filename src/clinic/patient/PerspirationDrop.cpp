#include "clinic/patient/PerspirationDrop.h"

#include "clinic/patient/Pictures.h"
#include "runtime/core/Random.h"
#include "tween/BasicTween.h"
#include "tween/easing/Cubic.h"

namespace clinic::patient {

using runtime::vars;
using tween::BasicTween;
using tween::easing::Cubic;

RUNTIME_DEFINE_CLASS(PerspirationDrop, "clinic.patient::PerspirationDrop",
                     c.base<engine::display::Sprite>())

PerspirationDrop::PerspirationDrop() {
  drop = Pictures::image("eye_drop");
  drop->setPivotX(drop->width() / 2);
}

void PerspirationDrop::start() {
  if (started) return;
  started = true;
  startAni();
}

void PerspirationDrop::startAni() {
  if (!started) return;
  drop->setX(0);
  drop->setY(0);
  drop->setAlpha(1);
  Pictures::scale(*drop, 0.1);
  drop->setRotation(0);
  addChild(drop.get());
  if (timeline) {
    timeline->restart();
    return;
  }
  timeline = runtime::make<tween::TweenTimeline>();
  timeline->append(BasicTween::to(drop, 0.5,
                                  vars({{"x", 0},
                                        {"scaleX", 0.5},
                                        {"scaleY", 0.5},
                                        {"rotation", 0},
                                        {"ease", Cubic::easeIn()}})));
  timeline->append(BasicTween::to(
      drop, 1.3, vars({{"y", 70 + runtime::Random::next() * 20}, {"ease", Cubic::easeInOut()}})));
  timeline->append(
      BasicTween::to(drop, 0.3,
                     vars({{"y", 120},
                           {"alpha", 0},
                           {"ease", Cubic::easeIn()},
                           {"onComplete", runtime::method(this, &PerspirationDrop::startAni)}})));
}

void PerspirationDrop::dispose() {
  started = false;
  if (timeline) {
    timeline->stop();
    timeline->kill();
    timeline->clear();
    timeline = nullptr;
  }
  Sprite::dispose();
}

}  // namespace clinic::patient
