#pragma once

#include "clinic/tray/TableItem.h"

namespace clinic::tray {

// The magnifying lens on its stand.
class Zoom : public TableItem {
  RUNTIME_CLASS
 public:
  Zoom();

  void makeGraphics() override;
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;
};

}  // namespace clinic::tray
