#pragma once

#include "clinic/tray/TableItem.h"

namespace clinic::tray {

// The otoscope standing on the tray.
class Otoscope : public TableItem {
  RUNTIME_CLASS
 public:
  Otoscope();

  void makeGraphics() override;
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;
};

}  // namespace clinic::tray
