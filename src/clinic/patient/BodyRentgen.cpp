/*
 * Builds the arm pictures from the `ArmLayout` that `arm()` returns and moves the body through the
 * case. `create()` starts an endless swing of the forearm, `stopMove()` eases it to rest, and
 * `prepareHand()` puts the healed forearm and the cast's drop zone in place. `putGyps()` then
 * adopts the dropped cast and slides it onto the limb; when the slide ends, `createBintas()` wraps
 * it in bandages and asks the scene for its final. The steps are virtual, so a variant can replace
 * one and keep the rest.
 */
#include "clinic/patient/BodyRentgen.h"

#include "clinic/items/GypsDrag.h"
#include "clinic/patient/Pictures.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "runtime/core/WeakMethod.h"
#include "tools/utils/DisplayObjectUtil.h"
#include "tween/BasicTween.h"
#include "tween/easing/Cubic.h"

namespace clinic::patient {

using runtime::Ref;
using runtime::vars;
using tween::BasicTween;
using tween::easing::Cubic;

RUNTIME_DEFINE_CLASS(BodyRentgen, "clinic.patient::BodyRentgen", c.base<Body>())

const BodyRentgen::ArmLayout& BodyRentgen::arm() const {
  // The forearm's starting rotation equals `swingBack`, so the first swing and each restart begin
  // from the same angle. `rest` is the middle of the swing: (-0.1 + -0.3) / 2 = -0.2.
  static const ArmLayout girl{.upperArm = {-27.18, 78.78, 0.98, 0.67},
                              .forearm = {-115.81, 143.76, -0.3, 0.67},
                              .rightHand = {32.02, 72, -0.03, 0.67},
                              .forearmPivotX = 228,
                              .forearmPivotY = 105,
                              .swingOut = -0.1,
                              .swingBack = -0.3,
                              .rest = -0.2,
                              .healedForearm = {-111.26, 168.03, 0.05, 0.67},
                              .healedUpperArm = {-49.56, 85.88, 0.43, 0.67},
                              .bandageOver = {-98.69, 44.98, 0, 1.1},
                              .bandageUnder = {-88.49, 41.49, 0, 1.16}};
  return girl;
}

// The end pose lies about 20 units from the centre of the drop zone that `prepareHand()` sets at
// (-28, 191), well within its radius of 70, so the cast slides only a little way after the drop.
BodyRentgen::CastPose BodyRentgen::castPose() const {
  return {{-34.66, 172.56, 0, 1.07}, 0.3};
}

void BodyRentgen::initObject() {
  Body::initObject();
  scene::Scene::rentgenBody = this;
}

void BodyRentgen::place(engine::display::DisplayObject& target, const Pose& pose) {
  target.setX(pose.x);
  target.setY(pose.y);
  target.setRotation(pose.rotation);
  target.setScaleX(pose.scale);
  target.setScaleY(pose.scale);
}

Ref<engine::display::Image> BodyRentgen::picture(const char* texture, const Pose& pose) {
  auto image = Pictures::image(texture);
  place(*image, pose);
  return image;
}

void BodyRentgen::create() {
  const ArmLayout& look = arm();
  bodyImg = Pictures::image("body_dress2");
  // The pivot is set while the picture still has its full size, which makes it half the unscaled
  // width; after scaling to 2/3 the torso is still centred on x = 0.
  bodyImg->setPivotX(bodyImg->width() / 2);
  Pictures::scale(*bodyImg, 2.0 / 3);
  handjfl = Pictures::image("handhalf");
  handjfl->setPivotX(47);
  handjfl->setPivotY(33);
  place(*handjfl, look.upperArm);
  addChild(handjfl.get());
  hand = Pictures::image("bodyrentgen_hand");
  addChild(hand.get());
  // The forearm turns about this pivot, so it must match the layout's forearm position; changing
  // one without the other shifts the joint.
  hand->setPivotX(look.forearmPivotX);
  hand->setPivotY(look.forearmPivotY);
  place(*hand, look.forearm);
  rightHandImg = runtime::make<tools::display::EImage>(shell::Game::assets()->getTexture("hand"));
  rightHandImg->setPivotX(18);
  rightHandImg->setPivotY(20);
  place(*rightHandImg, look.rightHand);
  addChild(rightHandImg.get());
  // The torso covers the joints of the limbs.
  addChild(bodyImg.get());
  bodyImg->setTouchable(false);
  createMove();
}

// Each half of the swing takes one second, out to `swingOut` and back to `swingBack`. The end of
// the second half calls `resset()`, which restarts the timeline, so the two-second cycle runs
// until `stopMove()` or `dispose()`.
void BodyRentgen::createMove() {
  const ArmLayout& look = arm();
  timeline = runtime::make<tween::TweenTimeline>();
  timeline->append(
      BasicTween::to(hand, 1, vars({{"rotation", look.swingOut}, {"ease", Cubic::easeInOut()}})));
  timeline->append(
      BasicTween::to(hand, 1,
                     vars({{"rotation", look.swingBack},
                           {"ease", Cubic::easeInOut()},
                           {"onComplete", runtime::weakMethod(this, &BodyRentgen::resset)}})));
}

void BodyRentgen::resset() {
  if (timeline) timeline->restart();
}

// Stops the timeline first, so that it no longer drives the rotation that the settling tween takes
// over. Without a timeline or a forearm the matching step is skipped, as in the leg variant, whose
// `create()` makes neither.
void BodyRentgen::stopMove() {
  if (timeline) timeline->stop();
  if (hand) {
    BasicTween::to(hand, 1, vars({{"rotation", arm().rest}, {"ease", Cubic::easeInOut()}}));
  }
}

void BodyRentgen::prepareHand() {
  const ArmLayout& look = arm();
  // The settling tween from `stopMove()` runs for a second and may still hold the old picture, so
  // it is killed before that picture is disposed and replaced.
  BasicTween::killTweensOf(hand);
  hand->removeFromParent(true);
  hand = picture("bodyrentgen_hand_healed", look.healedForearm);
  addChild(hand.get());
  place(*handjfl, look.healedUpperArm);
  addHandHit(-28, 191);
}

void BodyRentgen::addHandHit(double x, double y) {
  handHit = runtime::make<tools::display::HitArea>("");
  addChild(handHit.get());
  handHit->setRadius(70);
  handHit->setX(x);
  handHit->setY(y);
}

// Needs a non-null tool. A tool that is not a `GypsDrag` is still kept and moved under this body,
// but it gets no slide and never reaches `createBintas()`.
void BodyRentgen::putGyps(items::DragItem* tool) {
  dragItem = Ref<items::DragItem>(tool);
  tools::utils::DisplayObjectUtil::changeParent(*tool, *this);
  auto* cast = dynamic_cast<items::GypsDrag*>(tool);
  if (!cast) return;
  cast->gotoZero();
  const CastPose to = castPose();
  // The target numbers are in this body's coordinates, which is why the tool changes parent before
  // the tween starts. The callback is virtual, so the leg variant's own bandage step runs from
  // here.
  BasicTween::to(dragItem, to.time,
                 vars({{"x", to.pose.x},
                       {"y", to.pose.y},
                       {"rotation", to.pose.rotation},
                       {"scaleX", to.pose.scale},
                       {"scaleY", to.pose.scale},
                       {"onComplete", runtime::method(this, &BodyRentgen::createBintas)}}));
}

void BodyRentgen::createBintas() {
  const ArmLayout& look = arm();
  auto over = picture("bintasg1", look.bandageOver);
  auto under = picture("bintasg2", look.bandageUnder);
  // The order of these three calls stacks the lower bandage, the cast and the upper bandage from
  // back to front.
  addChild(under.get());
  addChild(dragItem.get());
  addChild(over.get());
  for (const auto& bandage : {over, under}) {
    bandage->setAlpha(0);
    BasicTween::to(bandage, 0.3, vars({{"alpha", 1}}));
  }
  // The final is requested at once, while the bandages still have their 0.3 seconds of fading
  // ahead.
  scene::ChildScene::childScene->showFinal();
}

// Ends the animations before the base disposes of the pictures they move. Killing the cast's slide
// also keeps `createBintas()` from being called on a disposed body.
void BodyRentgen::dispose() {
  if (timeline) timeline->kill();
  for (const auto& part : {hand, handjfl}) {
    if (part) BasicTween::killTweensOf(part);
  }
  if (dragItem) BasicTween::killTweensOf(dragItem);
  Body::dispose();
}

}  // namespace clinic::patient
