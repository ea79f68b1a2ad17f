/*
 * Resolves a label to a frame number once, at setup, and queues a rounded move of the inherited
 * frame field, which the base class sends to the clip on each update.
 */
#include "tween/plugins/FrameLabelPlugin.h"

#include "runtime/core/Array.h"
#include "runtime/core/Reflect.h"

namespace tween::plugins {

using runtime::Value;

FrameLabelPlugin::FrameLabelPlugin() {
  _propName = "frameLabel";
}

bool FrameLabelPlugin::_onInitTween(const Value& target, const Value& value, BasicTween&) {
  _target = target.asRef<platform::display::MovieClip>();
  if (!_target) return false;
  frame = _target->currentFrame();
  Value label = value.isNullish() ? Value(nullptr) : Value(value.toString());
  int endFrame = frame;
  // Labels are read by name: each has a "name" and a "frame".
  if (auto* labels = runtime::getProperty(Value(_target), "currentLabels").as<runtime::Array>()) {
    // Searching from the end makes the last match win: with the label at frames 3 and 9, the
    // result is 9.
    for (uint32_t i = labels->length(); i-- > 0;) {
      Value entry = labels->get(i);
      if (runtime::getProperty(entry, "name").looseEquals(label)) {
        endFrame = runtime::getProperty(entry, "frame").toInt32();
        break;
      }
    }
  }
  // An unknown label leaves endFrame at the current frame, so nothing is queued.
  if (endFrame != frame) _addTween(this, "frame", frame, endFrame, "frame", true);
  return true;
}

}  // namespace tween::plugins
