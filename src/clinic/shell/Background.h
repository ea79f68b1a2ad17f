#pragma once

#include <cstdint>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace clinic::shell {

// The patient's parallax background: its picture follows the device tilt every 30 ms.
class Background : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Background();
  // Stops the 30-ms update.
  void dispose() override;

  void updateKvd();

  runtime::Ref<engine::display::Image> back;

 private:
  uint32_t interval_ = 0;
};

}  // namespace clinic::shell
