#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"

namespace tools::utils {

// Developer tool for placing display objects by hand: a registered object follows the finger,
// turns with shift held and scales with control held, and every step is traced. A pivot editor
// and a touch tracer share its state.
class DragUtil : public runtime::Object {
  RUNTIME_CLASS
 public:
  // Only the first construction succeeds: "Error: Instantiation failed" afterwards.
  DragUtil();

  static void initDrag(engine::display::DisplayObject& pDragObject, bool traceName = false);
  // Unregisters; the touch listener stays, so the object can still be dragged.
  static void stopDrag(engine::display::DisplayObject& pDragObject);
  static void initPivotDrag(engine::display::Sprite& pivotDragObject, bool traceName = false);
  static void stopPivotDrag(engine::display::DisplayObject& pDragObject);
  static void initTouchTrace(engine::display::DisplayObject& pDragObject,
                             bool showPivotPoint = false);
  // The transform report, replaceable: "name: { x: 1, y:2, rotation:0, scaleX:1, scaleY:1}".
  static runtime::Ref<runtime::Function>& onUptade();

  // The state the gesture handlers share.
  struct State;
  static State& state();

 private:
  static void init();
  static void report(engine::display::DisplayObject& o);
  static void onTouch(engine::events::TouchEvent& e);
  static void updatePP(engine::display::DisplayObject& o);
  static void updatePivot(engine::display::Sprite& o);
  static void onPivotTouch(engine::events::TouchEvent& e);
  static void onTraceTouch(engine::events::TouchEvent& e);
};

struct DragUtil::State {
  runtime::Ref<engine::display::DisplayObject> dragObject;
  double moveState = NAN;
  runtime::Ref<platform::geom::Point> localPos;
  double scale_dist = NAN;
  double start_rotation = NAN;
  double start_Scale = NAN;
  std::optional<std::vector<runtime::Ref<engine::display::DisplayObject>>> dragObjects;
  std::optional<std::vector<runtime::Ref<engine::display::DisplayObject>>> pivotObjects;
  runtime::Ref<DragUtil> instance;
  bool allowInstatiation = true;
  bool traceName = false;
  runtime::Ref<runtime::Function> onUptade;
  runtime::Ref<engine::display::Image> pivotPoint;
  bool showPivotPoint = false;
  runtime::Ref<platform::geom::Point> pivotLocalPos;
  bool isDraging = false;
  runtime::Ref<engine::display::Sprite> pivotDragObject;
};

}  // namespace tools::utils
