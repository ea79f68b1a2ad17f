#pragma once

#include "clinic/tray/TableItem.h"

namespace clinic::tray {

// The lemon with a half lemon beside it.
class Lemon : public TableItem {
  RUNTIME_CLASS
 public:
  Lemon();

  void makeGraphics() override;
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;

  runtime::Ref<engine::display::Image> lemon;
};

}  // namespace clinic::tray
