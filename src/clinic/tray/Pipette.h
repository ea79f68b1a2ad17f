#pragma once

#include "clinic/tray/TableItem.h"

namespace clinic::tray {

// The ear-drop bottle with its pipette standing in it.
class Pipette : public TableItem {
  RUNTIME_CLASS
 public:
  Pipette();

  void makeGraphics() override;
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;

  runtime::Ref<engine::display::Image> pipete;
};

}  // namespace clinic::tray
