#pragma once

#include <string>

#include "engine/display/Sprite.h"
#include "runtime/core/DynamicObject.h"

namespace clinic::patient {

// One piece of a broken bone in the bone puzzle window: its picture centred on its origin and
// an invisible pad around it that widens the grab area.
class BrokenBone : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  explicit BrokenBone(const std::string& texture);

  void startPosition(const runtime::Ref<runtime::DynamicObject>& value) { startPos = value; }
  void endPosition(const runtime::Ref<runtime::DynamicObject>& value) { endPos = value; }

  bool isPlased = false;
  runtime::Ref<runtime::DynamicObject> endPos;
  runtime::Ref<runtime::DynamicObject> startPos;
};

}  // namespace clinic::patient
