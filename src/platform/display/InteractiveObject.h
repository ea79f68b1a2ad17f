#pragma once

#include "platform/display/DisplayObject.h"

namespace platform::display {

// A display object that can be the target of mouse, touch and key events.
class InteractiveObject : public DisplayObject {
  RUNTIME_CLASS
 public:
  // When false the object itself is never a target; its children still can be.
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  bool isInteractive() const override { return true; }
  InteractiveObject* pickTarget(double x, double y) override;

 private:
  bool mouseEnabled_ = true;
};

}  // namespace platform::display
