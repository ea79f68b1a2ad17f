/*
 * Runs a pipette that is filled, dragged, squeezed by taps and sent home when empty. fill raises
 * the fluid and sets full; initDrops starts listening for taps, and each tap that releases a drop
 * lowers the fluid. The tap that empties it schedules renew, which stops the listening and fades
 * the tool, and backHome then asks the ear table for a refill. A plain drop through stopDrag
 * leaves the fluid as it is.
 */
#include "clinic/items/PipetteDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/Face.h"
#include "clinic/patient/Pictures.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/table/MushromTable.h"
#include "engine/extensions/PixelMaskDisplayObject.h"
#include "tools/utils/Time.h"
#include "tools/utils/TouchUtil.h"
#include "tween/BasicTween.h"

namespace clinic::items {

using engine::display::Image;
using platform::geom::Point;
using runtime::vars;
using tools::utils::Time;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(PipetteDrag, "clinic.items::PipetteDrag", c.base<DragItem>())

namespace {

// The fluid picture's y inside the mask: a larger y is lower, so 170 is empty and 95 is full.
constexpr double kEmptyY = 170;
constexpr double kFullY = 95;

}  // namespace

PipetteDrag::PipetteDrag() {
  type = ItemsType::PIPITTE;
  makeGraphics();
  itemSound = "Bonkutete_su_pipete_paemimas";
}

void PipetteDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  dragSprite->addChild(patient::Pictures::image("pipette/pipette_back").get());
  // The mask clips the fluid to the glass, so the level can be shown by sliding one picture up and
  // down.
  auto fluid = runtime::make<engine::extensions::PixelMaskDisplayObject>(-1);
  fluid->setMask(patient::Pictures::image("pipette/pipette_mask").get());
  fluid_img = patient::Pictures::image("pipette/pipette_fluid");
  fluid_img->setX(8);
  fluid_img->setY(kEmptyY);
  fluid->addChild(fluid_img.get());
  dragSprite->addChild(fluid.get());
  pipt1 = patient::Pictures::image("pipette/pipette_top_1");
  dragSprite->addChild(pipt1.get());
  pipt3 = patient::Pictures::image("pipette/pipette_top_3");
  pipt3->setVisible(false);
  dragSprite->addChild(pipt3.get());
  dragSprite->addChild(patient::Pictures::image("pipette/pipette_top").get());
  dragSprite->setPivotX(dragSprite->width() * 0.5);
  // The same height as the drops, so the pipette turns about the level where they leave it.
  dragSprite->setPivotY(kEmptyY);
  drops = runtime::make<pipette::DropsAni>();
  drops->setX(24);
  drops->setY(kEmptyY);
  drops->setRotation(-0.4);
  dragSprite->addChild(drops.get());
  addChild(dragSprite.get());
  marker = runtime::make<tools::display::Marker>(0, 0);
}

void PipetteDrag::startDrag(const Point& p) {
  pickUp(p, {.sound = "Bonkutete_su_pipete_paemimas",
             .startScaleRotation = std::nullopt,
             .dx = -50,
             .dy = 130,
             .scale = 1.2,
             .rotation = 0.4,
             .duration = 0.4,
             .tipX = -50,
             .tipY = 150});
  // Read after pickUp, which has just replaced hitPoint.
  marker->setX(hitPoint->x);
  marker->setY(hitPoint->y);
}

void PipetteDrag::stopDrag() {
  putBack(0.3, [] { return true; });
}

void PipetteDrag::fill() {
  fluid_img->setY(kEmptyY);
  full = true;
  BasicTween::to(fluid_img, 0.4, vars({{"y", kFullY}}));
}

void PipetteDrag::makeDrops(const runtime::Ref<runtime::Function>& heal) {
  // The drops animation gets the same callback, so this must be set before the first tap for that
  // drop to have its effect.
  healredness = heal;
  drops->callback = heal;
}

void PipetteDrag::initDrops() {
  tools::utils::TouchUtil::addTap(*this, runtime::method(this, &PipetteDrag::onTap),
                                  runtime::method(this, &PipetteDrag::onRelease));
}

void PipetteDrag::onRelease() {
  // Swaps the two top pictures back, even if the tap found the pipette empty and changed nothing.
  pipt3->setVisible(false);
  pipt1->setVisible(true);
}

void PipetteDrag::onTap() {
  if (!full) return;
  pipt1->setVisible(false);
  pipt3->setVisible(true);
  // When no drop is released, the fluid and the face stay unchanged.
  if (!drops->oneDrop()) return;
  const double newY = fluid_img->y() + 15;
  BasicTween::to(fluid_img, 0.2, vars({{"y", newY}}));
  // From 95, taps made after each tween has ended give 110, 125, 140 and 155. 140 is not above the
  // limit, so the fourth drop empties the pipette.
  if (newY > 140) {
    full = false;
    BasicTween::to(fluid_img, 0.2, vars({{"y", 174}}));
    // Waits longer than the 0.2 s before wince, so the face reacts before the pipette starts to
    // fade.
    Time::delay(runtime::method(this, &PipetteDrag::renew), 0.5);
  }
  Time::delay(runtime::method(this, &PipetteDrag::wince), 0.2);
}

void PipetteDrag::wince() {
  scene::Scene::child->face->newEmotion(" E_Lasina_i_ausi", true, 0.8);
}

void PipetteDrag::renew() {
  inPlace = false;
  // Taps must end here, or the pipette could still be squeezed on its way home.
  tools::utils::TouchUtil::removeTap(*this);
  BasicTween::killTweensOf(dragSprite);
  BasicTween::to(
      dragSprite, 0.3,
      vars({{"alpha", 0}, {"onComplete", runtime::method(this, &PipetteDrag::backHome)}}));
}

void PipetteDrag::backHome() {
  dragSprite->setAlpha(1);
  // The home position must have been set: unlike placeHome, this does not check for null.
  setX(defaultPosition()->x);
  setY(defaultPosition()->y);
  dragSprite->setX(0);
  dragSprite->setY(0);
  dragSprite->setRotation(0);
  dragSprite->setScaleX(0.2);
  dragSprite->setScaleY(0.2);
  setTouchable(true);
  BasicTween::to(dragSprite, 0.3, vars({{"scaleX", 1}, {"scaleY", 1}}));
  // Only the ear case's table refills its pipette; the free-play tray's has none.
  if (table::MushromTable* ear = scene::Scene::mushroomTable.get()) ear->renewPipette();
}

}  // namespace clinic::items
