#pragma once

#include "clinic/tray/StandingItem.h"
#include "engine/text/TextField.h"

namespace clinic::tray {

// The digital thermometer on the tray, its display showing a fixed reading.
class Thermometer : public StandingItem {
  RUNTIME_CLASS
 public:
  Thermometer();

  void makeGraphics() override;

  runtime::Ref<engine::text::TextField> txt;
};

}  // namespace clinic::tray
