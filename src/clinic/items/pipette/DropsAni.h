#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "runtime/core/Function.h"

namespace clinic::items::pipette {

// The drop at the pipette's tip: it swells, falls and fades; the next one waits for it.
class DropsAni : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  DropsAni();

  virtual void start() {}
  virtual void startAni();
  virtual void movedrop();
  virtual void stop() {}
  // True when a drop started.
  virtual bool oneDrop();

  bool on = true;
  runtime::Ref<engine::display::Image> drop;
  runtime::Ref<runtime::Function> callback;
};

}  // namespace clinic::items::pipette
