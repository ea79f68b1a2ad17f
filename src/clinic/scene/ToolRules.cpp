/*
 * Keeps tool rules in the order they were added; pointers from `find` lead into the vector, so a
 * later `add` may invalidate them.
 */
#include "clinic/scene/ToolRules.h"

#include <algorithm>

namespace clinic::scene {

void ToolRules::add(std::string_view type, Handler move, Handler drop) {
  rules_.push_back({type, move, drop});
}

const ToolRules::Rule* ToolRules::find(std::string_view type) const {
  auto it = std::find_if(rules_.begin(), rules_.end(),
                         [&](const Rule& rule) { return rule.type == type; });
  return it == rules_.end() ? nullptr : &*it;
}

}  // namespace clinic::scene
