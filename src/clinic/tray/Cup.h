#pragma once

#include "clinic/tray/TableItem.h"
#include "tools/display/ParticleSystem.h"

namespace clinic::tray {

// The tea cup, steaming while it rests.
class Cup : public TableItem {
  RUNTIME_CLASS
 public:
  // `tablo` is the tray that shows the cup.
  explicit Cup(engine::display::DisplayObjectContainer* tablo);

  void makeGraphics() override;
  void touchBegin() override;
  void touchEnd() override;
  void setupDragItem() override;
  void startDragState() override;
  void stopDragState() override;
  void dispose() override;

  runtime::Ref<tools::display::ParticleSystem> prt;
  // The tray owns the cup, so the cup only points back at it.
  runtime::WeakRef<engine::display::DisplayObjectContainer> tablo;
};

}  // namespace clinic::tray
