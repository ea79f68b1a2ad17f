#pragma once

#include "clinic/tray/TableItem.h"

namespace clinic::tray {

// The cream tube; a blob of cream shows above it while it is pressed.
class Cream : public TableItem {
  RUNTIME_CLASS
 public:
  Cream();

  void makeGraphics() override;
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;

  runtime::Ref<engine::display::Image> napkin;
};

}  // namespace clinic::tray
