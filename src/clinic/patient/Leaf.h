#pragma once

#include "clinic/patient/TableDrag.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"

namespace clinic::patient {

// A leaf stuck on the patient in the splinters case. The first touch takes it off (it counts as
// removed at once), it follows the finger on the table and goes into the bin when let go.
class Leaf : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  // The picture is "lapai/leaf" followed by `id`.
  explicit Leaf(int id);

  virtual void onTouch(engine::events::TouchEvent* event);
  virtual void remove();

  int id;
  bool removed = false;

  // One leaf is dragged at a time.
  static TableDrag::State& drag();

  // The reactions to the leaves taken before the last, in turn from the table's counter on.
  static constexpr const char* kReactions[] = {"eSypsosi", "eSypsosi", "eJaustukasOoo", "eSypsosi",
                                               "eSypsosi"};

 private:
  void taken();
};

}  // namespace clinic::patient
