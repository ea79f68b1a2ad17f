/*
 * Extends the plain body with what the cold case needs: a target for the thermometer, its white
 * outline and a throat overlay that `heal` fades out. `prepare` lifts the left arm,
 * `putThermometer` slides the tool in along a two-step timeline, and `tuck` and `startReading` run
 * as the steps end. The tweens and `tuck` rely on pictures made by `create`.
 */
#include "clinic/patient/BodyCold.h"

#include <numbers>

#include "clinic/items/ThermometerDrag.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/Pictures.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/setParams.h"
#include "clinic/table/ColdTable.h"
#include "tools/utils/DisplayObjectUtil.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"

namespace clinic::patient {

using runtime::Ref;
using runtime::vars;
using tools::utils::Time;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(BodyCold, "clinic.patient::BodyCold", c.base<Body>())

BodyCold::BodyCold() {
  // Runs before `create`, so whoever reads `coldBody` this early finds the picture members still
  // empty.
  scene::Scene::coldBody = this;
}

void BodyCold::create() {
  Body::create();
  hitarea = runtime::make<tools::display::HitArea>("");
  addChild(hitarea.get());
  shell::setParams(
      *hitarea,
      *vars({{"x", -71.66}, {"y", 135.05}, {"rotation", -0.08}, {"scaleX", 0.7}, {"scaleY", 0.7}}));
  white = Pictures::image("thermometer/new_thermo_white");
  addChild(white.get());
  white->setAlpha(0.5);
  white->setVisible(false);
  shell::setParams(*white, *vars({{"x", -81.51},
                                  {"y", 163.22},
                                  {"rotation", std::numbers::pi + 0.7},
                                  {"scaleX", 0.7},
                                  {"scaleY", 0.7}}));
  gerkle = Pictures::image("gerkle");
  addChild(gerkle.get());
  shell::setParams(
      *gerkle, *vars({{"x", -29.5}, {"y", 24.56}, {"rotation", 0}, {"scaleX", 1}, {"scaleY", 1}}));
}

void BodyCold::prepare() {
  // The swing writes the same rotation as the tween below, so it has to stop first or the two
  // would fight over the arm.
  stopHandsMovemont();
  BasicTween::to(leftHandImg, 0.3, vars({{"rotation", 0.35}}));
}

void BodyCold::resset() {
  BasicTween::to(leftHandImg, 0.4, vars({{"rotation", 0}}));
}

void BodyCold::heal() {
  BasicTween::to(gerkle, 0.5, vars({{"alpha", 0}}));
}

void BodyCold::putThermometer(items::ThermometerDrag* tool) {
  // The reference is taken before the tool changes parents, so it stays alive during the move.
  thermometer = Ref<items::ThermometerDrag>(tool);
  tools::utils::DisplayObjectUtil::changeParent(*tool, *this);
  tool->gotoZero();
  placing_ = runtime::make<tween::TweenTimeline>();
  // `tuck` runs after 0.2 s, while the tool is still outside, and the second step then slides it
  // under the torso, reaching `startReading` at 0.6 s.
  placing_->append(BasicTween::to(thermometer, 0.2,
                                  vars({{"x", -70.13},
                                        {"y", 137.77},
                                        {"rotation", 0},
                                        {"scaleX", 0.57},
                                        {"scaleY", 0.57},
                                        {"onComplete", runtime::method(this, &BodyCold::tuck)}})));
  placing_->append(
      BasicTween::to(thermometer, 0.4,
                     vars({{"x", -37.32},
                           {"y", 169.91},
                           {"rotation", 0},
                           {"scaleX", 0.57},
                           {"scaleY", 0.57},
                           {"onComplete", runtime::method(this, &BodyCold::startReading)}})));
  scene::Scene::child->face->newEmotion(scene::Emotions::E_SYPSOSI2, true, 2);
}

void BodyCold::tuck() {
  // The arm, the torso and the throat cover the thermometer.
  addChild(rightHandImg.get());
  // Adding a present child again moves it to the front, so this order leaves the throat on top,
  // the torso below it and the right hand below both.
  addChild(bodyImg.get());
  addChild(gerkle.get());
  white->setVisible(false);
  // The arm comes down in 0.4 s, the same time that the tool takes to slide in.
  resset();
}

void BodyCold::startReading() {
  table::ColdTable* table = scene::Scene::coldTable.operator->();
  Time::delay(runtime::method(table, &table::ColdTable::zoomtermo), 0.4);
  // Fires 0.05 s after the zoom call. The callback owns a reference of its own, so the tool
  // outlives a `dispose` that resets `thermometer` in between.
  Time::delay(runtime::fn([tool = thermometer] { tool->setTemp(1); }), 0.45);
}

void BodyCold::dispose() {
  // The timeline's callbacks point at this body, so it is killed before the rest is torn down.
  if (placing_) placing_->kill();
  placing_.reset();
  thermometer.reset();
  Body::dispose();
}

}  // namespace clinic::patient
