#include "clinic/scene/ToolRules.h"

namespace clinic::scene {

void ToolRules::add(std::string_view type, Handler move, Handler drop) {
  rules_.push_back({type, move, drop});
}

std::vector<const ToolRules::Rule*> ToolRules::find(std::string_view type) const {
  std::vector<const Rule*> found;
  for (const Rule& rule : rules_) {
    if (rule.type == type) found.push_back(&rule);
  }
  return found;
}

}  // namespace clinic::scene
