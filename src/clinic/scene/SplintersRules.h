#pragma once

#include "clinic/scene/ToolRules.h"

namespace clinic::items {
class DragItem;
}

namespace clinic::scene {

class ToolsBehavior;

// The treatment rules of the splinters case's tools: the spray foams and cleans where its tip
// is over the body, the zoomed hand or the face; a plaster sticks to the first free place near
// its tip.
class SplintersRules {
 public:
  SplintersRules() = delete;

  static void add(ToolRules& rules);
  static void moveSpray(ToolsBehavior& rules, items::DragItem& tool);
  static void dropSpray(ToolsBehavior& rules, items::DragItem& tool);
  // A drop covers at most one place, the first open one listed within 30 of the tip.
  static void putPlaster(ToolsBehavior& rules, items::DragItem& tool);
};

}  // namespace clinic::scene
