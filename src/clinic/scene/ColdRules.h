#pragma once

#include "clinic/scene/ToolRules.h"

namespace clinic::scene {

// What the cold case's tools do at the patient: the remedy at the mouth, the napkin at a
// runny nose, the throat spray at the bacteria, and the thermometer and the sea-water bottle
// taken over by the patient when they are let go at their place.
class ColdRules {
 public:
  ColdRules() = delete;

  static void add(ToolRules& rules);
};

}  // namespace clinic::scene
