/*
 * Builds a dark skeleton inside `holder`, which sits in the pixel-masked `maske`, and keeps its
 * animated parts and sounds running. `create()` reads the `Layout` from the virtual `layout()` to
 * choose pictures and positions, then hooks sound handlers to the armatures' events. Each handler
 * reads its level from the scene's X-ray table at the moment it fires, so a change of level is
 * heard from the next sound on. `showWindowAt()` moves the window, and `dispose()` takes the
 * armatures out of the world clock that drives them.
 */
#include "clinic/patient/BodyRentgenBlack.h"

#include "bones/animation/WorldClock.h"
#include "bones/events/AnimationEvent.h"
#include "clinic/patient/Pictures.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/setParams.h"
#include "clinic/table/RentgenTable.h"
#include "runtime/core/Error.h"
#include "tools/utils/SoundManager.h"

namespace clinic::patient {

using bones::Armature;
using bones::animation::WorldClock;
using bones::events::AnimationEvent;
using runtime::Ref;
using tools::display::HitArea;
using tools::utils::SoundManager;

RUNTIME_DEFINE_CLASS(BodyRentgenBlack, "clinic.patient::BodyRentgenBlack", c.base<Body>())

namespace {

constexpr double kSkeletonScale = 2.0 / 3;

// Both skeleton pictures go through here and share one pivot and place, so the second lines up
// with the first. With the pivot at (343, 306) and a scale of 2/3, the top left corner lands near
// (-328.7, -460).
Ref<engine::display::Image> skeleton(const char* texture) {
  auto picture = Pictures::image(texture);
  picture->setPivotX(343);
  picture->setPivotY(306);
  Pictures::scale(*picture, kSkeletonScale);
  picture->setX(-100);
  picture->setY(-256);
  return picture;
}

// The table must be present whenever an armature event fires, since the sound handlers read their
// levels through this reference.
table::RentgenTable& rentgenTable() {
  return *scene::Scene::rentgenTable.operator->();
}

}  // namespace

const BodyRentgenBlack::Layout& BodyRentgenBlack::layout() const {
  static const Layout girl;
  return girl;
}

void BodyRentgenBlack::create() {
  const Layout& look = layout();
  maske = runtime::make<engine::extensions::PixelMaskDisplayObject>(-1);
  addChild(maske.get());
  maskImage = Pictures::image("maskrentgen");
  maskImage->setWidth(220);
  maskImage->setHeight(220);
  maske->setMask(maskImage.get());
  // The window starts hidden, and nothing in this class shows it; its user has to make `maske`
  // visible.
  maske->setVisible(false);
  holder = runtime::make<engine::display::Sprite>();
  auto blackback = Pictures::image("blackback");
  blackback->setWidth(700);
  blackback->setHeight(1200);
  blackback->setX(-450);
  blackback->setY(-600);
  // Added before the bones so that the dark sheet lies behind them.
  holder->addChild(blackback.get());
  bodyImg = skeleton("bodyrentgen_black");
  maske->addChild(holder.get());
  // The forearm is added at one of two points, either before the torso bones to lie behind them or
  // after both skeleton pictures to lie in front. A layout without a hand passes through
  // `addHand()` with no effect.
  if (!look.handOverBody) addHand(look);
  holder->addChild(bodyImg.get());
  if (*look.extraSkeleton) holder->addChild(skeleton(look.extraSkeleton).get());
  if (look.handOverBody) addHand(look);
  armature = addArmature("Spot", 0.7, 0.7, look.spotX, look.spotY);
  armature->animation()->gotoAndPlay("pain_loop", -1, 1.28, SoundManager::kEndlessLoops);
  armature->addEventListener(AnimationEvent::LOOP_COMPLETE,
                             runtime::method(this, &BodyRentgenBlack::onSpotLoop));
  addHitPoints(look);
  armature2 = addArmature("Sonkauliai", 0.3, 0.3, 3, 110);
  armature2->animation()->gotoAndPlay("sonk_loop");
  armature2->addEventListener(AnimationEvent::LOOP_COMPLETE,
                              runtime::method(this, &BodyRentgenBlack::onChestLoop));
  // Matches the "emo1" animation started below, so the first call of `nextEmotion()` moves on to
  // "emo2".
  id = 1;
  armature3 = addArmature("Mouthhh", 0.55, 0.55, look.mouthX, -43);
  armature3->animation()->gotoAndPlay("emo1");
  armature3->addEventListener(AnimationEvent::COMPLETE,
                              runtime::method(this, &BodyRentgenBlack::nextEmotion));
  if (look.legs) addLegs();
}

void BodyRentgenBlack::addHand(const Layout& look) {
  if (!look.hasHand) return;
  auto hand = Pictures::image("bodyrentgen_blasckhand");
  holder->addChild(hand.get());
  hand->setPivotX(look.handPivotX);
  hand->setPivotY(look.handPivotY);
  shell::setParams(*hand, *runtime::vars({{"x", look.handX},
                                          {"y", look.handY},
                                          {"rotation", look.handRotation},
                                          {"scaleX", 0.67},
                                          {"scaleY", 0.67}}));
}

// The table pairs the address of each field with its position, so one loop can fill all the
// fields. Only the fracture's point depends on the layout; the leg point is made even for a view
// without the leg animation.
void BodyRentgenBlack::addHitPoints(const Layout& look) {
  const std::pair<Ref<HitArea>*, std::pair<double, double>> points[] = {
      {&hitpoint, {look.hitX, look.hitY}},
      {&hitpoint_pl, {0, 120}},
      {&hitpoint_mth, {0, -100}},
      {&hitpoint_leg, {0, 330}}};
  for (const auto& [field, at] : points) {
    *field = runtime::make<HitArea>("");
    (*field)->setX(at.first);
    (*field)->setY(at.second);
    // As children of `holder`, the points keep their places over the skeleton when the window
    // moves.
    holder->addChild(field->get());
  }
}

// Two copies of one armature share a position, the second mirrored by its negative x scale. They
// start the same loop together, so a listener on the first is enough to play the music once per
// loop. The sound started here has level 0; later loops use the table's level.
void BodyRentgenBlack::addLegs() {
  armature4 = addArmature("Leg", 0.52, 0.52, 5, 275);
  armature4->animation()->gotoAndPlay("loop", -1, 4.96);
  armature5 = addArmature("Leg", -0.52, 0.52, 5, 275);
  armature5->animation()->gotoAndPlay("loop", -1, 4.96);
  SoundManager::playSound("R_kojyciu_muzikike", 0);
  armature4->addEventListener(AnimationEvent::LOOP_COMPLETE,
                              runtime::method(this, &BodyRentgenBlack::onLegLoop));
}

Ref<Armature> BodyRentgenBlack::addArmature(const std::string& name, double scaleX, double scaleY,
                                            double x, double y) {
  Ref<Armature> built = shell::Game::factory()->buildArmature(name);
  // A wrong name stops the build here with the name in the message, before anything uses the null
  // armature.
  if (!built) runtime::raise("Armature \"" + name + "\" is missing from the skeleton package");
  // The clock advances the animation; an armature left off it would stand still and send no loop
  // events.
  WorldClock::clock()->add(built);
  auto* clip = dynamic_cast<engine::display::Sprite*>(built->display().get());
  clip->setScaleX(scaleX);
  clip->setScaleY(scaleY);
  clip->setX(x);
  clip->setY(y);
  holder->addChild(clip);
  return built;
}

void BodyRentgenBlack::onSpotLoop(platform::events::Event*) {
  SoundManager::playSound("R_pypsi_rengenas", rentgenTable().beepLevel);
}

void BodyRentgenBlack::onChestLoop(platform::events::Event*) {
  SoundManager::playSound("R_plauciai_short", rentgenTable().plauciaiLevel);
}

void BodyRentgenBlack::onLegLoop(platform::events::Event*) {
  SoundManager::playSound("R_kojyciu_muzikike", rentgenTable().legLevel);
}

// Steps through "emo1" to "emo6" and wraps, so after 6 comes 1. The sound carries the same name as
// the animation, and only emotion 6 takes its delay from the layout; the others use 0.3.
void BodyRentgenBlack::nextEmotion(platform::events::Event*) {
  if (++id == 7) id = 1;
  const std::string name = "emo" + std::to_string(id);
  armature3->animation()->gotoAndPlay(name);
  SoundManager::playSound(name, rentgenTable().mouthLevel,
                          id > 5 ? layout().lastEmotionDelay : 0.3);
}

// The two moves cancel out for the content: with `p` at (-150, 120) the holder goes to (150,
// -120), so a bone at (-150, 120) still appears there and now lies at the window's origin.
void BodyRentgenBlack::showWindowAt(const platform::geom::Point& p) {
  maske->setX(p.x);
  maske->setY(p.y);
  holder->setX(-p.x);
  holder->setY(-p.y);
}

void BodyRentgenBlack::remove() {
  if (maske) maske->removeFromParent(true);
  removeFromParent(true);
}

void BodyRentgenBlack::dispose() {
  // Fields can be null, as a layout without legs never fills the last two. Listeners come off
  // first, so no handler runs while an armature is being torn down.
  for (Ref<Armature>* field : {&armature, &armature2, &armature3, &armature4, &armature5}) {
    if (!*field) continue;
    (*field)->removeAllEventListeners();
    (*field)->dispose();
    WorldClock::clock()->remove(*field);
  }
  // The mask picture is handed to `setMask()` but never added as a child, so it is disposed of
  // here by name.
  if (maskImage) maskImage->dispose();
  Body::dispose();
}

}  // namespace clinic::patient
