#pragma once

#include "clinic/tray/TableItem.h"

namespace clinic::tray {

// The inhaler with its mask resting above it.
class Inhalator : public TableItem {
  RUNTIME_CLASS
 public:
  Inhalator();

  void makeGraphics() override;
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;

  runtime::Ref<engine::display::Image> inhtbl;
};

}  // namespace clinic::tray
