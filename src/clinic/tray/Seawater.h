#pragma once

#include "clinic/tray/TableItem.h"

namespace clinic::tray {

// The sea-water spray bottle on the tray.
class Seawater : public TableItem {
  RUNTIME_CLASS
 public:
  Seawater();

  void makeGraphics() override;
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;
};

}  // namespace clinic::tray
