#pragma once

#include "clinic/scene/ToolRules.h"

namespace clinic::scene {

// The tool rules of the bee-sting case: the cream soothes the bite bumps under its tip, the napkin
// wipes the honey moustache.
class HoneyRules {
 public:
  HoneyRules() = delete;

  static void add(ToolRules& rules);

 private:
  static void moveCream(ToolsBehavior& behavior, items::DragItem& tool);
  static void moveNapkin(ToolsBehavior& behavior, items::DragItem& tool);
};

}  // namespace clinic::scene
