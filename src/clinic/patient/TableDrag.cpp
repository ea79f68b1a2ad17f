/*
 * Turns the touches of one prop into a lift, a carry and a throw. onTouch goes by the phase: the
 * start calls lift, which moves the prop into the current splinter table, moves go to
 * DragOff::follow, and the end hands the prop to the bin. These steps share the caller's State,
 * whose dragObject must be set before lift runs.
 */
#include "clinic/patient/TableDrag.h"

#include "clinic/table/SplinterTable.h"
#include "engine/events/TouchPhase.h"
#include "tools/utils/DisplayObjectUtil.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::patient {

using engine::events::Touch;
using engine::events::TouchPhase;
using platform::geom::Point;
using runtime::Ref;

std::string TableDrag::onTouch(State& state, engine::events::TouchEvent& event, Growth growth) {
  Touch* touch = DragOff::firstTouch(state, event);
  if (!touch) return "";
  const std::string& phase = touch->phase();
  if (phase == TouchPhase::BEGAN) {
    lift(state, *touch, growth);
  } else if (phase == TouchPhase::MOVED) {
    DragOff::follow(state, *touch);
  } else if (phase == TouchPhase::ENDED) {
    state.moveState = 0;
    // Moving the reference out empties the shared state for the next prop, while the local one
    // keeps this prop alive during the throw.
    Ref<engine::display::DisplayObject> thrown = std::move(state.dragObject);
    table::SplinterTable::current().bin->putInside(thrown.get());
  } else {
    return "";
  }
  return phase;
}

void TableDrag::lift(State& state, Touch& touch, Growth growth) {
  engine::display::DisplayObject& prop = *state.dragObject;
  state.moveState = 1;
  prop.parent()->addChild(&prop);
  // Read before changeParent, which may rewrite the scale to suit the table. With FromPatient a
  // prop at 0.6 heads for 0.9, whatever scale it has in the table.
  const double patientScaleX = prop.scaleX();
  const double patientScaleY = prop.scaleY();
  table::SplinterTable& table = table::SplinterTable::current();
  table.bin->prepare();
  tools::utils::DisplayObjectUtil::changeParent(prop, table);
  const bool fromPatient = growth == Growth::FromPatient;
  // The grab offset is taken in the table, where the prop now moves.
  const Ref<Point> grab = touch.getLocation(&table);
  // A touch at (120, 80) on a prop at (100, 50) stores (20, 30).
  state.localPos = runtime::make<Point>(grab->x - prop.x(), grab->y - prop.y());
  tween::BasicTween::to(
      state.dragObject, 0.3,
      runtime::vars({{"scaleX", (fromPatient ? patientScaleX : prop.scaleX()) * 1.5},
                     {"scaleY", (fromPatient ? patientScaleY : prop.scaleY()) * 1.5},
                     {"ease", tween::easing::Back::easeOut()}}));
  tools::utils::SoundManager::playSound("P_sakele", 1);
}

}  // namespace clinic::patient
