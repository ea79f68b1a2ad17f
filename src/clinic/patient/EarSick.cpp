/*
 * Runs the treatment of one swollen ear, with the drops and the cotton stick as separate paths.
 * Each drop calls healredness, which shrinks the ear pictures until the redness ends and the
 * owner's callback runs. A stick enters through putCottonInside, slides in on a timeline, wipes
 * the wax in useStic and is given to the finger by initCotton. From then on onTouch moves it,
 * until a long enough pull makes stickOut pass it to the mushroom table. The flags empty, isClear
 * and moveState tie these steps together, so their order matters.
 */
#include "clinic/patient/EarSick.h"

#include <algorithm>

#include "clinic/patient/Bandage.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/Face.h"
#include "clinic/patient/Pictures.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/setParams.h"
#include "clinic/table/MushromTable.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchPhase.h"
#include "platform/app/Timeouts.h"
#include "runtime/core/Random.h"
#include "runtime/core/WeakMethod.h"
#include "tools/utils/DisplayObjectUtil.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::patient {

using engine::display::Image;
using engine::events::TouchPhase;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using scene::Scene;
using tools::utils::Time;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(EarSick, "clinic.patient::EarSick", c.base<engine::display::Sprite>())

EarSick::EarSick(const std::string& which) {
  image_h = Pictures::image("big_ears");
  addChild(image_h.get());
  image_red = Pictures::image("big_ears_red");
  addChild(image_red.get());
  mushroomArr = {{55.79, 73.86, -1.31, 1}, {58.11, 68.4, -2.59, 1.11}, {56.46, 68.4, -1.85, 1.45}};
  hit = runtime::make<tools::display::HitArea>("");
  addChild(hit.get());
  shell::setParams(
      *hit, *vars({{"x", 30}, {"y", 51.88}, {"rotation", 0}, {"scaleX", 0.9}, {"scaleY", 0.9}}));
  dropsHit = runtime::make<tools::display::HitArea>("");
  addChild(dropsHit.get());
  dropsHit->setY(0);
  dropsHit->setX(49);
  dropsHit->setRadius(50);
  pipepeSiluet = Pictures::image("pipette/pipette_siluetas");
  addChild(pipepeSiluet.get());
  pipepeSiluet->setPivotX(pipepeSiluet->width() / 2);
  pipepeSiluet->setPivotY(pipepeSiluet->height());
  // The argument picks just the tilt here; it is not stored in side, which useStic reads later.
  pipepeSiluet->setRotation(which == "right" ? -0.4 : 0.4);
  pipepeSiluet->setX(49);
  pipepeSiluet->setAlpha(0.75);
  pipepeSiluet->setVisible(false);
  pipepeSiluet->setScaleY(1.3);
  pipepeSiluet->setScaleX(1.3);
  // This piece is created but not added yet: stickInside adds it after the stick, so that it lies
  // above the stick.
  image_top = Pictures::image("part_of_ear");
  image_top->setTouchable(false);
  wax_bottom = Pictures::image("ear_wax_bottom");
  addChild(wax_bottom.get());
  wax_bottom->setX(3);
  wax_bottom->setY(18);
  wax_bottom->setAlpha(wax_alpha);
  // Brings the level in line with the picture's alpha: 100 * 0.7 gives 70, and clear later turns
  // the level back into alpha by dividing by 100.
  dirtLevel = static_cast<int>(dirtLevel * wax_alpha);
  image_top->setAlpha(0);
  // Child order is drawing order, so the bandage, added last, lies over the mushrooms.
  addMushrooms();
  addBandage();
}

EarSick& EarSick::of(const Ref<engine::display::DisplayObject>& ear) {
  auto* found = dynamic_cast<EarSick*>(ear.get());
  if (!found) runtime::throwNullReference();
  return *found;
}

void EarSick::addMushrooms() {
  for (const MushroomPlace& place : mushroomArr) {
    auto mushroom = runtime::make<Mushroom2>();
    addChild(mushroom.get());
    mushroom->setX(place.x);
    mushroom->setY(place.y);
    // All start at half size; the scale in each place is the grown size that onBandageRemove
    // tweens to.
    mushroom->setScaleY(0.5);
    mushroom->setScaleX(0.5);
    mushroom->setRotation(place.rotation);
    mushrooms.push_back(mushroom);
  }
}

void EarSick::addBandage() {
  auto bandage = runtime::make<Bandage>();
  addChild(bandage.get());
  bandage->setScaleX(-1);
  bandage->setX(17);
  bandage->setY(76);
  bandage->onRemove->addOnce(runtime::weakMethod(this, &EarSick::onBandageRemove));
}

void EarSick::onBandageRemove() {
  Scene::child->stopHeadMove();
  for (size_t i = 0; i < mushroomArr.size(); ++i) {
    // One random delay serves both the growth and the sound of a mushroom, so the two start
    // together. The index fits both lists because addMushrooms fills mushrooms in the order of
    // mushroomArr.
    const double delay = runtime::Random::next() * 0.3;
    const double scale = mushroomArr[i].scale;
    BasicTween::to(mushrooms[i], 0.5,
                   vars({{"scaleX", scale},
                         {"scaleY", scale},
                         {"ease", tween::easing::Back::easeOut()},
                         {"delay", delay}}));
    Time::delay(runtime::method(mushrooms[i].get(), &Mushroom2::playS), delay);
  }
  Scene::child->face->newEmotion("syosena_nustebusi", true, 1);
}

void EarSick::healredness() {
  if (!rednessOn) return;
  if (image_top->parent() == this) removeChild(image_top.get());
  // Both pictures get targets worked out from image_red alone, which keeps the red layer lined up
  // with the ear beneath it.
  const double s = image_red->scaleX();
  const double x = image_red->x() + 1.7;
  const double y = image_red->y() + 2.25;
  for (const Ref<Image>& image : {image_h, image_red})
    BasicTween::to(image, 0.1,
                   vars({{"x", x}, {"y", y}, {"scaleX", s - 0.04}, {"scaleY", s - 0.04}}));
  // This reads the scale before the new tween has run. Starting at 1, with each earlier tween
  // finished, the calls see 1, 0.96, 0.92 and 0.88, so the fourth one passes the check.
  if (image_h->scaleX() >= 0.9) return;
  // Cleared before the callback and the table check, so both find the ear already healed and a
  // further drop returns at the top.
  rednessOn = false;
  if (functionOnCompleteNose) (*functionOnCompleteNose)();
  Scene::mushroomTable->check();
  BasicTween::to(image_h, 0.7, vars({{"scaleX", 0.85}, {"scaleY", 0.85}, {"x", 8}, {"y", 9}}));
  BasicTween::to(image_red, 0.7,
                 vars({{"scaleX", 0.85}, {"scaleY", 0.85}, {"x", 8}, {"y", 9}, {"alpha", 0}}));
  stopHealing();
}

void EarSick::stopHealing() {
  platform::app::clearInterval(static_cast<uint32_t>(redInt));
  redInt = 0;
}

void EarSick::showSiluet() {
  if (!rednessOn) return;
  pipepeSiluet->setVisible(true);
  isSiluetOn = true;
}

// Unlike showSiluet this does not ask for redness, so a hint shown before the last drop can still
// be put away.
void EarSick::hideSiluet() {
  pipepeSiluet->setVisible(false);
  isSiluetOn = false;
}

void EarSick::clear() {
  // The cut to int makes each wipe cost a whole 1 instead of 0.7: 70 - 0.7 = 69.3 becomes 69. The
  // limit is 0.7 * 30 = 21, so the wax goes on the 49th wipe, while its alpha is still 0.21, and
  // the tween fades out the rest.
  dirtLevel = static_cast<int>(dirtLevel - wax_alpha);
  wax_bottom->setAlpha(dirtLevel / 100.0);
  if (dirtLevel > wax_alpha * 30) return;
  BasicTween::to(wax_bottom, 0.4, vars({{"alpha", 0}}));
  isClear = true;
}

void EarSick::putCottonInside(items::DragItem* tool) {
  stick = Ref<items::CottonDrag>(dynamic_cast<items::CottonDrag*>(tool));
  dragItem = Ref<items::DragItem>(tool);
  empty = false;
  tools::utils::DisplayObjectUtil::changeParent(*tool, *this);
  if (stick) {
    stick->dragEnable = false;
    stick->movetozero();
  }
  stickTimeline_ = runtime::make<tween::TweenTimeline>();
  scale = tool->scaleX();
  stickTimeline_->append(
      BasicTween::to(dragItem, 0.3,
                     vars({{"x", -30},
                           {"y", 70},
                           {"rotation", 0},
                           {"scaleX", 0.7},
                           {"scaleY", 0.7},
                           {"onComplete", runtime::method(this, &EarSick::stickInside)}})));
  stickTimeline_->append(BasicTween::to(dragItem, 0.3, vars({{"x", 15}})));
  // These delays run beside the timeline and must match it by hand: the two slides of 0.3 s end at
  // 0.6, the wax then fades for 0.4 s until 1.0, and the finger gets the stick at 1.1. Longer
  // slides need longer delays.
  Time::delay(runtime::method(this, &EarSick::useStic), 0.6);
  Time::delay(runtime::method(this, &EarSick::initCotton), 1.1);
}

// A mirrored ear (negative scaleX) has the stick's left head in the canal, any other the right
// head. Throws the null-reference error when the tool was no cotton stick.
engine::display::Sprite& EarSick::innerHead() const {
  if (!stick) runtime::throwNullReference();
  return *(scaleX() < 0 ? stick->head_left : stick->head_right);
}

// Runs between the two slides, so the piece of ear is above the stick before it goes from x -30 to
// 15, and the head is squeezed during that second slide.
void EarSick::stickInside() {
  addChild(image_top.get());
  BasicTween::to(Ref<engine::display::Sprite>(&innerHead()), 0.2,
                 vars({{"scaleX", 0.8}, {"scaleY", 0.5}}));
}

void EarSick::useStic() {
  if (isClear || !stick) return;
  const bool left = side == "left";
  if (!(left ? stick->clear_r : stick->clear_l)) return;
  // Untouched wax at 0.7 fades to 0.5 on the first use, and the next use, finding 0.5, removes it.
  // Wax that clear has already brought down to 0.6 or less goes in one use.
  if (wax_bottom->alpha() > 0.6) {
    BasicTween::to(wax_bottom, 0.4, vars({{"alpha", 0.5}}));
  } else {
    BasicTween::to(wax_bottom, 0.4, vars({{"alpha", 0}}));
    isClear = true;
  }
  stick->useStick(left ? "right" : "left");
  Scene::child->face->newEmotion(
      left ? scene::Emotions::E_KRAPSTO_AUSI_D : scene::Emotions::E_KRAPSTO_AUSI_K, false, 1);
}

void EarSick::initCotton() {
  dragItem->setTouchable(true);
  dragItem->addEventListener(engine::events::TouchEvent::TOUCH,
                             runtime::method(this, &EarSick::onTouch));
}

void EarSick::onTouch(engine::events::TouchEvent* e) {
  engine::events::Touch* touch = e->getTouch(dragItem.get());
  if (!touch) return;
  Ref<Point> p = touch->getLocation(dragItem.get());
  if (touch->phase() == TouchPhase::BEGAN) {
    moveState = 1;
    // The grab point is in the stick's own coordinates, and pullStick compares later positions in
    // that same space.
    localPos = p;
  } else if (touch->phase() == TouchPhase::MOVED && moveState == 1 && !empty) {
    pullStick(*p);
  } else if (touch->phase() == TouchPhase::ENDED && moveState > 0) {
    releaseStick();
  }
}

// The stick slides out against the ear's facing: leftwards in the left ear, mirrored in the
// right one, and only a little the other way.
void EarSick::pullStick(const Point& p) {
  const double d = (p.x - localPos->x) * 0.6;
  // Pulling out counts as positive whichever way the ear faces, and the other way is capped at 5,
  // so x stays at 20 or below. With a positive scaleX, a finger move of -20 gives d = -12 and
  // pulled = 12: x becomes 3, and as 12 exceeds maxPull the stick comes out.
  const double pulled = scaleX() > 0 ? -std::min(d, 5.0) : std::max(d, -5.0);
  dragItem->setX(15 - pulled);
  if (pulled > maxPull) stickOut();
}

void EarSick::stickOut() {
  // Set first, because onTouch pulls only while empty is false; a further move of the same touch
  // cannot pull the stick out twice.
  empty = true;
  addChild(dragItem.get());
  if (parent()) parent()->addChild(this);
  tools::utils::SoundManager::playSound("splinter_pop", 1);
  BasicTween::to(Ref<engine::display::Sprite>(&innerHead()), 0.2,
                 vars({{"scaleX", 1}, {"scaleY", 1}}));
  table::MushromTable& table = *Scene::mushroomTable;
  tools::utils::DisplayObjectUtil::changeParent(*dragItem, table);
  BasicTween::to(dragItem, 0.3, vars({{"scaleX", 0.5}, {"scaleY", 0.5}}));
  table.renewStick(dragItem.get());
  // The grab point goes along with the stick, and the ear drops its own listener, since the item
  // is now a child of the table.
  stick->localPos = localPos;
  stick->hitPoint = runtime::make<Point>(0, 0);
  dragItem->removeEventListener(engine::events::TouchEvent::TOUCH,
                                runtime::method(this, &EarSick::onTouch));
  stick->readyl = false;
  stick->readyr = false;
  table.bin->prepare();
}

void EarSick::releaseStick() {
  moveState = 0;
  // Let go before it came out, the stick slides back to the resting place that putCottonInside
  // gave it.
  if (!empty) {
    BasicTween::to(dragItem, 0.2, vars({{"x", 15}, {"y", 70}}));
    return;
  }
  dragItem->removeEventListener(engine::events::TouchEvent::TOUCH,
                                runtime::method(this, &EarSick::onTouch));
  BasicTween::to(dragItem, 0.5, vars({{"alpha", 0}, {"onComplete", runtime::fn([item = dragItem] {
                                                       item->removeFromParent();
                                                       item->dispose();
                                                     })}}));
}

}  // namespace clinic::patient
