#pragma once

#include "clinic/tray/TableItem.h"

namespace clinic::tray {

// A garlic place on the tray: it has no picture and no tool, so it takes no touches and hands
// nothing out.
class Garlic : public TableItem {
  RUNTIME_CLASS
 public:
  Garlic();

  void touchBegin() override {}
  void touchEnd() override {}
  void setupDragItem() override {}
  void startDragState() override {}
  void stopDragState() override {}
};

}  // namespace clinic::tray
