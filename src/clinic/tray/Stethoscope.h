#pragma once

#include "clinic/tray/TableItem.h"

namespace clinic::tray {

// The coiled stethoscope on the tray.
class Stethoscope : public TableItem {
  RUNTIME_CLASS
 public:
  Stethoscope();

  void makeGraphics() override;
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;
};

}  // namespace clinic::tray
