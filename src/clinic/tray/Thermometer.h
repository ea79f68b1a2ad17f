#pragma once

#include "clinic/tray/TableItem.h"
#include "engine/text/TextField.h"

namespace clinic::tray {

// The digital thermometer on the tray, its display showing a fixed reading.
class Thermometer : public TableItem {
  RUNTIME_CLASS
 public:
  Thermometer();

  void makeGraphics() override;
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;

  runtime::Ref<engine::text::TextField> txt;
};

}  // namespace clinic::tray
