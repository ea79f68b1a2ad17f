#pragma once

#include "clinic/scene/ToolRules.h"

namespace clinic::scene {

// The X-ray case's tools: the screen shows the skeleton through its window and sets the levels
// of the skeleton's sounds by distance; the cast dropped on the limb goes to the body.
class RentgenRules {
 public:
  RentgenRules() = delete;

  static void add(ToolRules& rules);

 private:
  static void moveScreen(ToolsBehavior& rules, items::DragItem& tool);
  static void dropCast(ToolsBehavior& rules, items::DragItem& tool);
};

}  // namespace clinic::scene
