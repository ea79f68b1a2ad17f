#pragma once

#include <string_view>
#include <vector>

namespace clinic::items {
class DragItem;
}

namespace clinic::scene {

class ToolsBehavior;

// What a tool type does to the patient while it is dragged and when it is let go. Each case
// adds the rules of its own tools; a type without a drop rule makes the face return to neutral.
class ToolRules {
 public:
  using Handler = void (*)(ToolsBehavior&, items::DragItem&);

  struct Rule {
    std::string_view type;
    Handler move = nullptr;
    Handler drop = nullptr;
  };

  // `type` must outlive the rules: the tool type constants are string literals.
  void add(std::string_view type, Handler move, Handler drop);
  // The rule for a type, compared as a whole, case-sensitive string; null when there is none.
  const Rule* find(std::string_view type) const;

 private:
  std::vector<Rule> rules_;
};

}  // namespace clinic::scene
