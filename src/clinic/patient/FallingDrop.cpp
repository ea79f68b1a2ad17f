/*
 * Moves one picture through a swell, a run and a fall on a single tween timeline, along a path its
 * subclass gives. The first start passes on to the subclass's startAni; fallFrom resets the
 * picture, then builds the timeline or restarts the one it has. dispose drops both the flag and
 * the timeline, so a later fallFrom builds the motion afresh.
 */
#include "clinic/patient/FallingDrop.h"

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

RUNTIME_DEFINE_CLASS(FallingDrop, "clinic.patient::FallingDrop", c.base<engine::display::Sprite>())

FallingDrop::FallingDrop(const std::string& picture) {
  drop = Pictures::image(picture);
  // With the pivot at half the width (20 for a picture 40 wide) the drop swells evenly to both
  // sides.
  drop->setPivotX(drop->width() / 2);
}

void FallingDrop::start() {
  if (started) return;
  started = true;
  startAni();
}

void FallingDrop::fallFrom(const Path& path, runtime::Ref<runtime::Function> done,
                           double replayDelay) {
  drop->setX(path.startX);
  drop->setY(path.startY);
  drop->setAlpha(1);
  Pictures::scale(*drop, 0.1);
  drop->setRotation(path.startRotation);
  addChild(drop.get());
  // On a replay `path` gives just the start pose: durations, targets, random values and `done`
  // stay those of the first fall.
  if (timeline) {
    if (replayDelay <= 0) {
      timeline->restart();
    } else {
      tools::utils::Time::delay(runtime::fn([line = timeline] { line->restart(); }), replayDelay);
    }
    return;
  }
  timeline = runtime::make<tween::TweenTimeline>();
  timeline->append(BasicTween::to(drop, path.swell,
                                  vars({{"x", 0},
                                        {"scaleX", path.scale},
                                        {"scaleY", path.scale},
                                        {"rotation", 0},
                                        {"ease", Cubic::easeIn()}})));
  timeline->append(
      BasicTween::to(drop, path.run,
                     vars({{"y", path.runY + Random::next() * 20}, {"ease", Cubic::easeInOut()}})));
  auto fall = vars({{"y", path.fallY}, {"ease", Cubic::easeIn()}, {"onComplete", done}});
  if (path.fadeOut) fall->setProperty("alpha", 0);
  // A fallDelay of 2 holds the drop for 0 to 2 s at the end of its run.
  if (path.fallDelay > 0) fall->setProperty("delay", Random::next() * path.fallDelay);
  timeline->append(BasicTween::to(drop, path.fall, fall));
}

void FallingDrop::dispose() {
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
