#pragma once

#include "clinic/scene/ToolRules.h"

namespace clinic::scene {

// The ear case's tools: the cotton pad wipes the wax while it moves over an ear, the cotton
// stick goes into an ear, and the pipette is seated at a red ear when let go over its drop zone.
class MushroomRules {
 public:
  MushroomRules() = delete;

  static void add(ToolRules& rules);

 private:
  static void movePad(ToolsBehavior& behavior, items::DragItem& tool);
  static void moveStick(ToolsBehavior& behavior, items::DragItem& tool);
  static void dropPipette(ToolsBehavior& behavior, items::DragItem& tool);
};

}  // namespace clinic::scene
