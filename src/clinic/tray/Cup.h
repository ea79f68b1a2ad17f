#pragma once

#include "clinic/tray/TableItem.h"
#include "tools/display/ParticleSystem.h"

namespace clinic::tray {

// The tea cup, steaming while it rests.
class Cup : public TableItem {
  RUNTIME_CLASS
 public:
  Cup();

  void makeGraphics() override;
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;
  void dispose() override;

  runtime::Ref<tools::display::ParticleSystem> prt;
};

}  // namespace clinic::tray
