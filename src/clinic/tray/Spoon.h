#pragma once

#include "clinic/tray/TableItem.h"

namespace clinic::tray {

// The syrup bottle with its spoon of syrup.
class Spoon : public TableItem {
  RUNTIME_CLASS
 public:
  Spoon();

  void makeGraphics() override;
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;

  runtime::Ref<engine::display::Sprite> spoon;
};

}  // namespace clinic::tray
