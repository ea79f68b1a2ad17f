#pragma once

#include "clinic/tray/TableItem.h"

namespace clinic::tray {

// A tray item that stands upright on its shadow: pressed, it rises off the tray; handed out, it
// hides, and it grows back in place when its tool is let go.
class StandingItem : public TableItem {
  RUNTIME_CLASS
 public:
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;
};

}  // namespace clinic::tray
