#pragma once

#include <span>

#include "clinic/items/PlasterDarg.h"
#include "clinic/items/SprayDrag.h"
#include "clinic/table/Table.h"
#include "engine/display/Image.h"

namespace clinic::table {

// The splinters case: the player pulls out the leaves and splinters (state 0), sprays every
// dirt spot clean (1), sticks a plaster on every wound (2), and the visit ends (3). Each step
// is thanked for; the suitcase then hands over the next tool, or the finale follows.
class SplinterTable : public Table {
  RUNTIME_CLASS
 public:
  SplinterTable();
  // The registered splinter table; a null-reference error when there is none.
  static SplinterTable& current();

  void create() override {}
  // States only move forward: a step to the current state or back does nothing.
  void setState(int n) override;
  void setupChild(patient::Child* child) override;
  void initBox();
  void initPlaster();
  void initSpray();
  // The plaster tool's stop callback; it acts on `napkinTool` whatever it is given.
  void onStop(items::DragItem* tool);
  // Shows the label at `splinterCounter` of `labels` for `seconds` and advances the counter,
  // which starts again at 0 once it reaches the list's length. The leaves and the splinters
  // share the counter with lists of different lengths: a count this list lacks shows nothing.
  void react(std::span<const char* const> labels, double seconds);
  void dispose() override;

  runtime::Ref<items::PlasterDarg> napkinTool;
  runtime::Ref<items::SprayDrag> spray;
  runtime::Ref<engine::display::Image> bottom;
  runtime::Ref<patient::Child> child;
  int splinterCounter = 0;

 private:
  void handOverSpray();
  void handOverBox();
  void finish();
  void thank();
  // The plaster tool rises `depth` units out of the box.
  void rise(double depth);

  runtime::Ref<engine::display::Image> top_;
};

}  // namespace clinic::table
