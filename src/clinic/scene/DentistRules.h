#pragma once

#include "clinic/scene/ToolRules.h"

namespace clinic::scene {

// The treatment rules of the dentist's tools: the cleaners over the teeth of the open mouth,
// the whitening drill over the caries, the syringe dropped on its outline and the bib napkin
// dropped on the body.
class DentistRules {
 public:
  DentistRules() = delete;

  static void add(ToolRules& rules);

 private:
  static void moveCleaner(ToolsBehavior& behavior, items::DragItem& tool);
  static void dropCleaner(ToolsBehavior& behavior, items::DragItem& tool);
  static void moveWhitening(ToolsBehavior& behavior, items::DragItem& tool);
  static void dropWhitening(ToolsBehavior& behavior, items::DragItem& tool);
  static void dropSyringe(ToolsBehavior& behavior, items::DragItem& tool);
  static void dropNapkin(ToolsBehavior& behavior, items::DragItem& tool);
};

}  // namespace clinic::scene
