#pragma once

#include <vector>

#include "clinic/items/CottonDrag2.h"
#include "clinic/items/PipetteDrag.h"
#include "clinic/table/Table.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace clinic::patient {
class Mushroom2;
}

namespace clinic::table {

// The ear case: pull the mushrooms out of both ears, wipe the wax with cotton pads taken one by
// one from a cup, then drop medicine into every ear still red.
class MushromTable : public Table {
  RUNTIME_CLASS
 public:
  MushromTable();

  void setupChild(patient::Child* child) override;
  void create() override {}
  void setState(int n) override;
  // Another pad on the cup, unless one waits there.
  void createNewStick();
  // Step 1 ends when both ears are clear (after a pad's release); the case ends when no ear is
  // red any more.
  void check();
  // Step 0 ends when every mushroom is out.
  void chekMushrooms();
  void createPippete();
  // The pipette's drops are done: back into its bottle and into the drag loop.
  void renewPipette();
  // The stick of the cotton-stick path, back from an ear into the loop.
  void renewStick(items::DragItem* stick);
  // `setupDragItem` with the pads' own drag loop.
  void setupCotton(items::DragItem* tool, const runtime::Ref<platform::geom::Point>& point,
                   const runtime::Ref<runtime::Function>& onStartDrag,
                   const runtime::Ref<runtime::Function>& onStopDrag,
                   const runtime::Ref<runtime::Function>& onMoveDrag);

  std::vector<runtime::Ref<patient::Mushroom2>> mushrooms;
  int mushroomId = 1;
  runtime::Ref<engine::display::Sprite> cotton_cup;
  runtime::Ref<items::CottonDrag2> stick;
  int ids = 0;
  runtime::Ref<items::PipetteDrag> pipette;
  runtime::Ref<engine::display::Image> bottle_fwd;
  bool isStickonbox = false;

 private:
  void removeCotton();
  void initCotton();
  void stickTaken(items::DragItem* dragItem);
  void removeStic(items::DragItem* stic);
  void stopDragPipette(items::DragItem* dragItem);
  void startDrabPipette(items::DragItem* dragItem);
  void onTouch(engine::events::TouchEvent* e);
  void thankYou();
  void handOver(void (MushromTable::*onOpen)());
};

}  // namespace clinic::table
