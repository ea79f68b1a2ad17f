/*
 * Keeps debug markers on the native stage in step with objects of the engine's display tree.
 * Everything is static and works on one shared State, which init must fill before a marker can be
 * placed. The point and bounds markers move only when a caller sets them, while area frames are
 * registered once and then repositioned by a repeating timer that runs update and, for each
 * record, follow.
 */
#include "log/TransformLog.h"

#include <cmath>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "platform/app/Timeouts.h"
#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"

namespace logs {

struct TransformLog::State {
  runtime::Ref<TransformLog> instance;
  bool allowInstantiation = false;
  runtime::Ref<platform::geom::Rectangle> engineVieport;
  runtime::Ref<platform::display::Stage> stage;
  double stageScale = NAN;
  runtime::Ref<Pivot> pivot2;
  runtime::Ref<Borders> borders;
  std::vector<AreaRecord> areasList;
};

TransformLog::State& TransformLog::state() {
  static State s;
  return s;
}

TransformLog::TransformLog() {
  if (!state().allowInstantiation) runtime::raise("Error: Instantiation failed");
}

void TransformLog::init(platform::display::Stage& stage,
                        const runtime::Ref<platform::geom::Rectangle>& viewport, double scale) {
  State& s = state();
  s.stageScale = scale;
  s.engineVieport = viewport;
  s.stage = runtime::Ref<platform::display::Stage>(&stage);
  if (!s.instance) {
    // The constructor raises unless this flag is set, so it is up only while the single instance
    // is made; a later init reuses that instance.
    s.allowInstantiation = true;
    s.instance = runtime::make<TransformLog>();
    s.allowInstantiation = false;
  }
  s.pivot2 = runtime::make<Pivot>();
  stage.addChild(s.pivot2);
  s.pivot2->setVisible(false);
  s.borders = runtime::make<Borders>();
  stage.addChild(s.borders);
  s.borders->setVisible(false);
  s.areasList.clear();
  platform::app::setInterval(runtime::fn([] { update(); }), 40);
}

void TransformLog::setPoint(double x, double y) {
  State& s = state();
  if (!s.pivot2) runtime::throwNullReference();
  // With a stage scale of 2, an x of 300 lands at native 150.
  s.pivot2->setX(x / s.stageScale);
  s.pivot2->setY(y / s.stageScale);
  s.pivot2->setVisible(true);
}

void TransformLog::hidePoint() {
  if (!state().pivot2) runtime::throwNullReference();
  state().pivot2->setVisible(false);
}

void TransformLog::setArea(engine::display::DisplayObject& target) {
  State& s = state();
  if (!s.stage) runtime::throwNullReference();
  // Registration is keyed on object identity, so a second call for the same object adds no second
  // frame.
  for (const AreaRecord& r : s.areasList) {
    if (r.obj.get() == &target) return;
  }
  auto frame = runtime::make<Area>();
  s.stage->addChild(frame);
  s.areasList.push_back({runtime::Ref<engine::display::DisplayObject>(&target), frame});
  runtime::Value self(&target);
  // The caption is read through reflection because a display object need not have a title; it is
  // taken once, so later title changes don't reach the frame.
  runtime::Value title =
      runtime::hasProperty(self, "title") ? runtime::getProperty(self, "title") : runtime::Value();
  if (title.toBoolean())
    frame->title->setTitle(title.toString());
  else
    frame->title->setVisible(false);
}

void TransformLog::showBounds(const runtime::Ref<platform::geom::Rectangle>& rect) {
  State& s = state();
  if (!s.borders) runtime::throwNullReference();
  s.borders->setVisible(true);
  if (!rect) return;
  s.borders->setX(rect->x / s.stageScale);
  s.borders->setY(rect->y / s.stageScale);
  s.borders->setWidth(rect->width / s.stageScale);
  s.borders->setHeight(rect->height / s.stageScale);
}

void TransformLog::hideBounds() {
  if (!state().borders) runtime::throwNullReference();
  state().borders->setVisible(false);
}

void TransformLog::update() {
  auto& list = state().areasList;
  for (size_t i = 0; i < list.size(); ++i) {
    // The copy holds references to both object and frame while follow runs, and the index stays
    // valid if the list grows meanwhile.
    AreaRecord record = list[i];
    follow(record);
  }
}

void TransformLog::follow(const AreaRecord& record) {
  engine::display::DisplayObject& obj = *record.obj;
  // An object that left the display tree keeps its frame where it was until it returns.
  if (!obj.parent()) return;
  double scale = state().stageScale;
  runtime::Ref<platform::geom::Point> p =
      obj.parent()->localToGlobal(platform::geom::Point(obj.x(), obj.y()));
  runtime::Ref<platform::geom::Matrix> m = obj.getTransformationMatrix(obj.stage());
  platform::display::MovieClip& inner = *record.area->area;
  // The matrix supplies the object's accumulated transform, but its translation is cleared because
  // the outer frame carries the position, computed separately through the parent.
  inner.setTransformMatrix(m);
  inner.setX(0);
  inner.setY(0);
  record.area->setX(p->x / scale);
  record.area->setY(p->y / scale);
  // Read before either setter runs, then used for both axes, so the horizontal scale decides: 3 at
  // a stage scale of 2 gives 1.5 each way.
  double v = inner.scaleX() / scale;
  inner.setScaleY(v);
  inner.setScaleX(v);
}

Pivot* TransformLog::pivot2() {
  return state().pivot2.get();
}
Borders* TransformLog::borders() {
  return state().borders.get();
}
const std::vector<TransformLog::AreaRecord>& TransformLog::areasList() {
  return state().areasList;
}
double TransformLog::stageScale() {
  return state().stageScale;
}

RUNTIME_DEFINE_CLASS(TransformLog, "logs::TransformLog", c.base<platform::display::Sprite>())

}  // namespace logs
