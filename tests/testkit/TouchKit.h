#pragma once

#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/events/TouchEvent.h"

namespace testkit {

// Delivers one touch on `target` at stage point (x, y) along its bubble chain, as the touch
// processor would.
inline void touch(engine::display::DisplayObject& target, const char* phase, double x = 0,
                  double y = 0, bool shift = false, bool ctrl = false) {
  auto t = runtime::make<engine::events::Touch>(0);
  t->setTarget(&target);
  t->setPhase(phase);
  t->setGlobalX(x);
  t->setGlobalY(y);
  auto list = std::make_shared<engine::events::TouchEvent::TouchList>(
      engine::events::TouchEvent::TouchList{t});
  auto event = runtime::make<engine::events::TouchEvent>(engine::events::TouchEvent::TOUCH, list,
                                                         shift, ctrl);
  t->dispatchEvent(*event);
}

}  // namespace testkit
