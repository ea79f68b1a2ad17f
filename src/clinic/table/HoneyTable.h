#pragma once

#include <vector>

#include "clinic/items/CreamDrag.h"
#include "clinic/items/NapkinDarg.h"
#include "clinic/table/Table.h"

namespace clinic::patient {
class BiteBump;
class Sirse;
}  // namespace clinic::patient

namespace clinic::table {

// The bee-sting case: the stings are pulled out of every bite bump (step 0), the cream soothes
// every bump (step 1), the napkin wipes the honey moustache (step 2); the bees are tapped away at
// any time. The table hands out its tools itself, without the suitcase.
class HoneyTable : public Table {
  RUNTIME_CLASS
 public:
  // Registers itself as `Scene.honeyTable`; the patient's parts fill the lists as they are built.
  HoneyTable();

  // The case starts without a tool.
  void create() override {}
  // The patient keeps its place and scale; only its room is fitted to the scene.
  void setupChild(patient::Child* child) override;
  // Steps forward only; a repeated or earlier step does nothing.
  void setState(int n) override;
  // Ends the case once no bee is left and the moustache is wiped; stops the buzz with the last
  // bee.
  void check();
  // Leaves step 0 once every sting is out.
  void checkBumps();
  // Leaves step 1 once every bump is soothed.
  void checkBumps2();
  // Also stops the buzz.
  void dispose() override;

  std::vector<runtime::Ref<patient::BiteBump>> bumps;
  std::vector<runtime::Ref<patient::Sirse>> sirses;
  runtime::Ref<engine::display::Sprite> creameTube;
  runtime::Ref<items::CreamDrag> cream;
  runtime::Ref<engine::display::Sprite> box;
  runtime::Ref<items::NapkinDarg> napkin;

 private:
  void initCream();
  void onStartDrafCream(items::DragItem* dragItem);
  void onTouchCream(engine::events::TouchEvent* e);
  void initBox();
  // A napkin on the box, for as long as the moustache still needs wiping.
  void layNapkin();
  void onStopDragNapkin(items::DragItem* dragItem);
  // The sound and the short burst that come with a tool.
  void announce(double x);
  // A picture of the table, centred and popping in from a small scale.
  runtime::Ref<engine::display::Sprite> popIn(const char* texture);

  bool isCreamOn = false;
};

}  // namespace clinic::table
