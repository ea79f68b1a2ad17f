#include "clinic/patient/Tears.h"

#include "clinic/patient/Pictures.h"
#include "runtime/core/Random.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Cubic.h"

namespace clinic::patient {

using runtime::Random;
using runtime::vars;
using tween::BasicTween;
using tween::easing::Cubic;

RUNTIME_DEFINE_CLASS(Tears, "clinic.patient::Tears", c.base<engine::display::Sprite>())

Tears::Tears(runtime::Ref<EyeCovers> eyeCover) : eyeCover(std::move(eyeCover)) {
  drop = Pictures::image("tearDrop");
  drop->setPivotX(drop->width() / 2);
}

void Tears::start() {
  if (started) return;
  started = true;
  startAni();
}

void Tears::startAni() {
  if (!eyeCover) return;
  drop->setX(5);
  drop->setY(-3);
  drop->setAlpha(1);
  Pictures::scale(*drop, 0.1);
  drop->setRotation(1);
  addChild(drop.get());
  if (timeline) {
    tools::utils::Time::delay(runtime::fn([line = timeline] { line->restart(); }), 0.5);
    return;
  }
  timeline = runtime::make<tween::TweenTimeline>();
  timeline->append(BasicTween::to(drop, 0.5,
                                  vars({{"x", 0},
                                        {"scaleX", 0.7},
                                        {"scaleY", 0.7},
                                        {"rotation", 0},
                                        {"ease", Cubic::easeIn()}})));
  timeline->append(BasicTween::to(
      drop, 0.8, vars({{"y", 50 + Random::next() * 20}, {"ease", Cubic::easeInOut()}})));
  timeline->append(
      BasicTween::to(drop, 0.2,
                     vars({{"y", 90},
                           {"delay", Random::next()},
                           {"ease", Cubic::easeIn()},
                           {"onComplete", runtime::method(this, &Tears::removeDrops)}})));
}

void Tears::removeDrops() {
  if (drop->parent() == this) removeChild(drop.get());
}

void Tears::dispose() {
  started = false;
  eyeCover = nullptr;
  if (timeline) {
    timeline->stop();
    timeline->kill();
    timeline->clear();
    timeline = nullptr;
  }
  Sprite::dispose();
}

}  // namespace clinic::patient
