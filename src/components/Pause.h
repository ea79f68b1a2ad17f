#pragma once

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"
#include "runtime/core/Function.h"

namespace components {

// The full-screen overlay over a game sent to the background: a tap anywhere calls `resume`.
// Its owner removes it.
class Pause : public platform::display::Sprite {
 public:
  explicit Pause(runtime::Ref<runtime::Function> resume = nullptr);

  void center();
  void onClick(platform::events::MouseEvent* e);

  runtime::Ref<runtime::Function> resume;
  runtime::Ref<platform::display::MovieClip> bad;
};

}  // namespace components
