#pragma once

#include "clinic/tray/TableItem.h"

namespace clinic::tray {

// The napkin box; one napkin rises out of it while it is pressed.
class Napkin : public TableItem {
  RUNTIME_CLASS
 public:
  Napkin();

  void makeGraphics() override;
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;

  runtime::Ref<engine::display::Image> napkin;
};

}  // namespace clinic::tray
