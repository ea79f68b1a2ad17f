#pragma once

#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/events/TouchEvent.h"

namespace testkit {

// Records what listening display objects hear of "touch": one line "<name>:<id><phase>,..." with
// the touches that concern the listener, and the touches of the last event.
class TouchLog {
 public:
  void listen(engine::display::DisplayObject* object, const std::string& name);
  // The lines since the last call.
  std::vector<std::string> take();
  // The touch with that ID in the last event, or null.
  runtime::Ref<engine::events::Touch> lastTouch(int id) const;

 private:
  std::vector<std::string> lines_;
  engine::events::TouchEvent::TouchList last_;
};

}  // namespace testkit
