/*
 * Builds one tooth from stacked pictures and animates its overlays, keeping the progress of each
 * in the picture itself: alpha for the dirt, scale for the caries. The cleaning calls start a
 * tween and the stop calls either cut it short or count the work as done, so interrupted work goes
 * on from where it was left. Later children lie on top, so makeSick has to run before init on a
 * tooth that gets both.
 */
#include "clinic/patient/props/Tooth.h"

#include <string>

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Pictures.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/Setup.h"
#include "clinic/shell/setParams.h"
#include "clinic/table/Table.h"
#include "tween/BasicTween.h"

namespace clinic::patient::props {

using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Tooth, "clinic.patient.props::Tooth",
                     c.base<engine::display::Sprite>().implements<ITooth>())

namespace {

bool brushHeld() {
  auto* table = dynamic_cast<table::Table*>(scene::Scene::dentistTable.object());
  return table && table->dragItem && table->dragItem->type == items::ItemsType::CLEANER2;
}

}  // namespace

Tooth::Tooth(bool bottom, int id) : bottom(bottom), id(id) {
  auto picture = Pictures::image("tooth_white");
  picture->setPivotX(picture->width() / 2);
  Pictures::scale(*picture, 0.5);
  addChild(picture.get());
  setTouchable(false);
}

void Tooth::dispose() {
  if (yelow) BasicTween::killTweensOf(yelow);
  if (carr) BasicTween::killTweensOf(carr);
  Sprite::dispose();
}

void Tooth::makeSick() {
  carFree = false;
  carr = Pictures::image("cleaner/kariesas");
  addChild(carr.get());
  shell::setParams(
      *carr,
      *vars({{"x", 18.74}, {"y", 36.76}, {"rotation", 3.08}, {"scaleX", 0.61}, {"scaleY", 0.61}}));
}

void Tooth::init() {
  const auto& setup = shell::Setup::values();
  // A girl has one fixed overlay for each jaw; otherwise the id picks one of six, so id 7 gives 7
  // % 6 + 1 = 2 and "dirty2".
  const std::string name = setup.isGirl ? (bottom ? "tooth_white_g" : "tooth_white_g2")
                                        : "dirty" + std::to_string(id % 6 + 1);
  yelow = Pictures::image(name);
  yelow->setPivotX(yelow->width() / 2);
  // A negative scale mirrors the picture about its pivot, which was put at the middle so that the
  // tooth stays in place.
  yelow->setScaleX(!setup.isGirl && bottom ? -0.5 : 0.5);
  yelow->setScaleY(0.5);
  addChild(yelow.get());
}

void Tooth::clean() {
  // The shorter time stays with the tooth after the brush is put down.
  if (brushHeld()) toothTime = 1;
  if (_isClean) return;
  // The duration follows the remaining alpha to keep the speed even: with a toothTime of 2, a full
  // overlay takes 2 and one at 0.5 takes 1.
  BasicTween::to(yelow, yelow->alpha() * toothTime,
                 vars({{"alpha", 0}, {"onComplete", runtime::fn([this] { _isClean = true; })}}));
}

void Tooth::stopCleaning() {
  // Down to 0.3 the fade is not killed: the tooth counts as clean at once while the rest fades
  // out.
  if (yelow->alpha() > 0.3) {
    BasicTween::killTweensOf(yelow);
  } else {
    _isClean = true;
  }
}

void Tooth::clean2() {
  if (carFree) return;
  // The same even speed as in clean: a new spot at 0.61 takes 2.44, one already down to 0.3 takes
  // 1.2.
  BasicTween::to(carr, carr->scaleX() * 4,
                 vars({{"scaleX", 0.15},
                       {"scaleY", 0.15},
                       {"x", 7},
                       {"y", 34},
                       {"onComplete", runtime::fn([this] {
                          carFree = true;
                          carr->setAlpha(0);
                        })}}));
}

void Tooth::stopCleaning2() {
  if (!carr) return;
  // At 0.2 or less the spot counts as gone, and the running tween still takes it to 0.15 and hides
  // it.
  if (carr->scaleX() > 0.2) {
    BasicTween::killTweensOf(carr);
  } else {
    carFree = true;
  }
}

}  // namespace clinic::patient::props
