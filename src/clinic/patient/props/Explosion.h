#pragma once

#include <cstdint>

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"

namespace clinic::patient::props {

// A tinted puff with its sound, left where a germ or a throat bacterium bursts; it plays its
// frames once and removes itself.
class Explosion : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  explicit Explosion(uint32_t colcor = 0x23A32D, int id = 1);
  // Also takes the clip off the juggler.
  void dispose() override;

  void removeThis(engine::events::Event* event);

  runtime::Ref<engine::display::MovieClip> mc;
};

}  // namespace clinic::patient::props
