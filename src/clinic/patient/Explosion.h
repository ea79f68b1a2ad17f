#pragma once

#include <cstdint>

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"

namespace clinic::patient {

// One tinted puff where a bacterium bursts; it removes itself when its clip has played.
class Explosion : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  explicit Explosion(uint32_t colcor = 0x23A32D, int id = 1);

  void removeThis(engine::events::Event* event = nullptr);
  void dispose() override;

  runtime::Ref<engine::display::MovieClip> mc;
};

}  // namespace clinic::patient
