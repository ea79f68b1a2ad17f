/*
 * Builds an animated germ on a stem and runs it from peeking to bursting. A timeline that restarts
 * itself does the peeking; onTouch stops it, turns the germ to the finger and feeds moves to
 * pulled. Short of maxPull, letting go leads to springBack, which restarts the peeking. At maxPull
 * comeLoose sets removed and schedules makeExplosion, which a release can reach first. The
 * armature has to leave the world clock before it is disposed.
 */
#include "clinic/patient/props/Microbe.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "bones/animation/Animation.h"
#include "bones/animation/WorldClock.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/Pictures.h"
#include "clinic/patient/props/Explosion.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/table/DentistTable.h"
#include "engine/events/TouchPhase.h"
#include "runtime/core/Random.h"
#include "runtime/core/Trace.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Elastic.h"

namespace clinic::patient::props {

using bones::animation::WorldClock;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Microbe, "clinic.patient.props::Microbe", c.base<engine::display::Sprite>())

namespace {

constexpr uint32_t kColors[] = {2838738, 5571406, 15779840, 41895};

}  // namespace

Microbe::Microbe(int id) : id(id) {
  createMushroom();
  createActions();
  onRemove = runtime::make<signals::Signal>();
}

void Microbe::createMushroom() {
  // One draw picks the colour, armature and stem together: 0.6 gives 2.4, so n is 2, with the
  // third colour, LMicrob3 and microb_3.
  const int n = static_cast<int>(std::floor(runtime::Random::next() * 4));
  color = kColors[n];
  const std::string k = std::to_string(n + 1);
  runtime::trace("D_bakterijos_dainuoja_0" + std::to_string(id));
  const std::string armatureName = "LMicrob" + k;
  armature_ = shell::Game::factory()->buildArmature(armatureName);
  if (!armature_) runtime::raise("Armature \"" + armatureName + "\" is missing");
  armatureClip = runtime::dynamicRef<engine::display::Sprite>(armature_->display());
  WorldClock::clock()->add(armature_);
  armature_->animation()->gotoAndPlay("loop", -1, 0.4, 2147483647, 0, "", "sameLayerAndGroup", true,
                                      true, true);
  armatureClip->setScaleX(0.35);
  armatureClip->setScaleY(0.35);
  armatureClip->setRotation(std::numbers::pi / 2);
  stem = Pictures::image("microb_" + k);
  stem->setPivotX(5);
  stem->setPivotY(17);
  stem->setWidth(30);
  armatureClip->setX(30);
  armatureClip->setY(0);
  mushroom = runtime::make<engine::display::Sprite>();
  mushroom->addChild(stem.get());
  mushroom->addChild(armatureClip.get());
  addChild(mushroom.get());
  auto grab = Pictures::image("kvd");
  Pictures::scale(*grab, 5);
  mushroom->addChild(grab.get());
  grab->setY(-grab->height() / 2);
  grab->setAlpha(0);
  timeline = runtime::make<tween::TweenTimeline>();
  // The random times are drawn once, so each germ repeats a rhythm of its own: to x 10 after a
  // wait of up to 2, back to 30 after one of up to 1.
  timeline->append(BasicTween::to(armatureClip, 0.2 + runtime::Random::next() * 0.2,
                                  vars({{"x", 10}, {"delay", runtime::Random::next() * 2}})));
  // A plain pointer, as a counted one held by the timeline's own tween would form a cycle and keep
  // the timeline alive.
  tween::TweenTimeline* line = timeline.get();
  timeline->append(BasicTween::to(
      armatureClip, 0.2 + runtime::Random::next() * 0.2,
      vars({{"x", 30}, {"delay", runtime::Random::next()}, {"onComplete", runtime::fn([line] {
                                                              line->restart();
                                                            })}})));
}

void Microbe::createActions() {
  mushroom->addEventListener(TouchEvent::TOUCH, runtime::method(this, &Microbe::onTouch));
}

void Microbe::updateRotation(const Point& point) {
  setRotation(std::atan2(point.y - y(), point.x - x()));
}

void Microbe::onTouch(TouchEvent* event) {
  const auto touches = event->getTouches(mushroom.get());
  if (touches.empty()) return;
  engine::events::Touch& touch = *touches.front();
  const Ref<Point> z = touch.getLocation(this);
  // The parent's frame does not turn with the germ, so the angle is taken there; the pull is
  // measured along the germ's own axis, in z.
  const Ref<Point> p = touch.getLocation(parent());
  const std::string& phase = touch.phase();
  if (phase == TouchPhase::BEGAN) {
    moveState = 1;
    localPos = touch.getLocation(mushroom.get());
    BasicTween::to(mushroom, 0.3, vars({{"scaleX", 1.2}, {"scaleY", 1.2}}));
    updateRotation(*p);
    timeline->stop();
    // A spring-back still running would fight pulled over the stem's width and place.
    BasicTween::killTweensOf(stem);
  } else if (phase == TouchPhase::MOVED) {
    updateRotation(*p);
    if (moveState == 1) pulled(*z);
  } else if (phase == TouchPhase::ENDED) {
    moveState = 0;
    if (removed) {
      makeExplosion();
    } else {
      springBack();
    }
  }
}

void Microbe::pulled(const Point& z) {
  if (removed) {
    mushroom->setX(z.x - localPos->x);
    mushroom->setY(z.y - localPos->y);
    return;
  }
  // A drag of 40 gives 28: mushroom moves to 28, and the stem becomes 55 wide and goes to -25.2
  // inside it, so it stretches while its origin stays near the root. Dragging backwards gives 0.
  // With maxPull at 50 the germ gives way at a drag of about 71.5.
  const double a = std::max(0.0, (z.x - localPos->x) * 0.7);
  mushroom->setX(a);
  stem->setWidth(a + 27);
  stem->setX(a * -0.9);
  if (a >= maxPull) comeLoose();
}

void Microbe::comeLoose() {
  // Set before the calls below, so later moves follow the finger and a release bursts the germ
  // instead of sending it back.
  removed = true;
  addChild(mushroom.get());
  if (auto* holder = parent()) holder->addChild(this);
  onRemove->dispatch();
  timeline->stop();
  BasicTween::to(armatureClip, 0.2, vars({{"x", 20}}));
  BasicTween::to(stem, 0.7,
                 vars({{"x", 0}, {"width", 40}, {"ease", tween::easing::Elastic::easeOut()}}));
  scene::Scene::dentistTable->chekMicrobs();
  scene::Scene::child->face->newEmotion(scene::Emotions::D_LINKSMA, true, 1);
  SoundManager::stopLoop("D_bakterijos_dainuoja_0" + std::to_string(id));
  SoundManager::playSound("D_bakterijos_reakcijos_0" + std::to_string(id), 1);
  tools::utils::Time::delay(runtime::method(this, &Microbe::makeExplosion), 0.3);
  if (auto* holder = parent()) holder->addChild(this);
}

void Microbe::springBack() {
  BasicTween::to(mushroom, 0.2, vars({{"x", 0}, {"y", 0}, {"scaleX", 1}, {"scaleY", 1}}));
  BasicTween::to(stem, 0.2, vars({{"x", 0}, {"width", 20}}));
  // The germ was turned towards the finger, so it also swings back to startRotatation, which is 0
  // unless set from outside.
  BasicTween::to(
      Ref<Microbe>(this), 0.6,
      vars({{"rotation", startRotatation}, {"ease", tween::easing::Elastic::easeOut()}}));
  timeline->restart();
}

void Microbe::makeExplosion() {
  // Both the delay and the release can call this; the second call must not add another burst.
  if (exploded) return;
  exploded = true;
  mushroom->removeEventListener(TouchEvent::TOUCH, runtime::method(this, &Microbe::onTouch));
  // The tween and its callback hold mushroom themselves, so the fade can end after the germ is
  // gone.
  Ref<engine::display::Sprite> held = mushroom;
  BasicTween::to(held, 0.1, vars({{"alpha", 0}, {"onComplete", runtime::fn([held] {
                                                   if (auto* holder = held->parent())
                                                     holder->removeChild(held.get(), true);
                                                 })}}));
  auto burst = runtime::make<Explosion>(color, id);
  addChild(burst.get());
  burst->setX(mushroom->x());
  burst->setY(mushroom->y());
  leaveClock();
}

void Microbe::leaveClock() {
  // dispose runs this again after a burst; once armature_ has been cleared the method does
  // nothing.
  if (!armature_) return;
  WorldClock::clock()->remove(armature_);
  if (timeline) timeline->kill();
}

void Microbe::dispose() {
  // A burst still pending must not run on a disposed germ.
  tools::utils::Time::clearDelay(runtime::method(this, &Microbe::makeExplosion));
  BasicTween::killTweensOf(Ref<Microbe>(this));
  leaveClock();
  if (armature_) {
    armature_->dispose();
    armature_ = nullptr;
  }
  Sprite::dispose();
}

}  // namespace clinic::patient::props
