#pragma once

#include "clinic/tray/TableItem.h"

namespace clinic::tray {

// The eye-drop bottle on the tray.
class Eyedrops : public TableItem {
  RUNTIME_CLASS
 public:
  Eyedrops();

  void makeGraphics() override;
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;
};

}  // namespace clinic::tray
