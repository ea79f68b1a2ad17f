/*
 * Turns each touch event a listening object hears into a text line, kept until taken, and holds on
 * to the newest event's touches for lookup by ID.
 */
#include "testkit/TouchLog.h"

namespace testkit {

void TouchLog::listen(engine::display::DisplayObject* object, const std::string& name) {
  // The listener keeps `this` and the bare object pointer, so the log must outlive its use by the
  // object.
  object->addEventListener(engine::events::TouchEvent::TOUCH,
                           runtime::fn([this, object, name](runtime::Value e) {
                             auto* event = e.as<engine::events::TouchEvent>();
                             std::string line = name + ":";
                             for (const auto& t : event->getTouches(object)) {
                               if (line.back() != ':') line += ",";
                               line += std::to_string(t->id()) + t->phase();
                             }
                             lines_.push_back(line);
                             // This holds the event's whole list, not just the object's touches.
                             last_ = event->touches();
                           }));
}

std::vector<std::string> TouchLog::take() {
  return std::exchange(lines_, {});
}

runtime::Ref<engine::events::Touch> TouchLog::lastTouch(int id) const {
  for (const auto& t : last_) {
    if (t->id() == id) return t;
  }
  return nullptr;
}

}  // namespace testkit
