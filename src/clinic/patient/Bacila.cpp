/*
 * Picks one of seven skeleton-and-colour pairs at random, plays it in a loop and moves the sprite
 * from one random point to the next. `start` asks `getNewPos` for a target and tweens to it, and
 * the end of that tween calls `start` again, so the chain runs until `dispose` kills the tween.
 * `getNewPos` leaves its last offset in `add`, from which `start` takes the duration. `shoot`
 * counts `life` down and at zero puts a burst in the sprite's place, then calls `onDead`.
 */
#include "clinic/patient/Bacila.h"

#include <numbers>

#include "bones/animation/Animation.h"
#include "bones/animation/WorldClock.h"
#include "clinic/patient/props/Explosion.h"
#include "clinic/shell/Game.h"
#include "engine/display/DisplayObjectContainer.h"
#include "runtime/core/Array.h"
#include "runtime/core/Random.h"
#include "tools/utils/DataUtil.h"
#include "tween/BasicTween.h"
#include "tween/easing/Linear.h"

namespace clinic::patient {

using bones::animation::WorldClock;
using runtime::Ref;
using runtime::vars;
using tools::math::geom::Vector2D;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Bacila, "clinic.patient::Bacila", c.base<engine::display::Sprite>())

namespace {

// The seven kinds: skeleton and burst tint.
const runtime::Array& kinds() {
  static const Ref<runtime::Array> list = [] {
    auto a = runtime::make<runtime::Array>();
    const std::pair<const char*, uint32_t> rows[] = {
        {"mikrobas1", 0x7E05C0}, {"mikrobas2", 0x4102C4}, {"mikrobas3", 0x02C4AB},
        {"mikrobas4", 0x0B84FD}, {"mikrobas5", 0x83D20B}, {"mikrobas6", 0xCAD30A},
        {"mikrobas7", 0x27D509}};
    for (const auto& [armature, color] : rows) {
      a->push(runtime::Value(runtime::vars({{"name", armature}, {"color", color}})));
    }
    return a;
  }();
  return *list;
}

}  // namespace

Bacila::Bacila() : pp(runtime::make<platform::geom::Point>(0, 0)) {
  name = Ref<runtime::DynamicObject>(
      tools::utils::DataUtil::randomFromArray(kinds()).as<runtime::DynamicObject>());
  const std::string armatureName = name->getProperty("name").toString();
  armature_ = shell::Game::factory()->buildArmature(armatureName);
  if (!armature_)
    runtime::raise("Armature \"" + armatureName + "\" is missing from the skeleton package");
  WorldClock::clock()->add(armature_);
  armature_->animation()->gotoAndPlay("loop", -1, 0.4, 2147483647, 0, "",
                                      bones::animation::Animation::SAME_LAYER_AND_GROUP, true, true,
                                      true);
  auto* display = dynamic_cast<engine::display::DisplayObject*>(armature_->display().get());
  display->setScaleX(0.35);
  display->setScaleY(0.35);
  addChild(display);
}

void Bacila::start() {
  const Ref<Vector2D> p = getNewPos(1, 1);
  // The time grows with the length of `add`, so hops keep one speed: 20 units take 0.3 s and 40
  // units take 0.6 s.
  BasicTween::to(Ref<Bacila>(this), add->length() * 0.3 / 20,
                 vars({{"x", p->x()},
                       {"y", p->y()},
                       {"ease", tween::easing::Linear::easeIn()},
                       {"onComplete", runtime::method(this, &Bacila::start)}}));
}

Ref<Vector2D> Bacila::getNewPos(int count, double scale) {
  auto q = runtime::make<Vector2D>(x(), y());
  add = runtime::make<Vector2D>(runtime::Random::next() * 20 * scale, 0);
  // The angle is taken in radians, so the directions spread over many turns.
  add->setAngle(runtime::Random::next() * 360);
  q->add(*add);
  // A rejected target is drawn again from the same position with scale 2, so offsets then reach up
  // to 40 units instead of 20.
  if (q->length() < 150 && q->y() > -120 && q->y() < 120) return q;
  if (count < 21) return getNewPos(count + 1, 2);
  // With no valid target the sprite stays where it is. `add` still holds the last rejected offset,
  // so `start` waits for that long before it tries again.
  return runtime::make<Vector2D>(x(), y());
}

void Bacila::shoot() {
  if (life <= 0) return;
  life -= 1;
  if (life != 0) return;
  // Holds a reference for the rest of the method, because removal from the parent may drop the
  // last other one.
  Ref<Bacila> self(this);
  auto burst = runtime::make<props::Explosion>(name->getProperty("color").toUint32(), 1);
  if (auto* holder = parent()) holder->addChild(burst.get());
  burst->setX(x());
  burst->setY(y());
  // `dispose` clears `onDead`, so the callback is copied before the removal and called after it.
  Ref<runtime::Function> dead = onDead;
  removeFromParent(true);
  if (dead) (*dead)();
}

void Bacila::dispose() {
  BasicTween::killTweensOf(Ref<Bacila>(this));
  if (armature_) {
    WorldClock::clock()->remove(armature_);
    armature_->dispose();
    armature_.reset();
  }
  onDead.reset();
  Sprite::dispose();
}

}  // namespace clinic::patient
