/*
 * Joins a Graphics to a display container by answering the extent, hit and drawing hooks from that
 * Graphics.
 */
#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform::display {

// A container with its own vector drawing below its children.
class Sprite : public DisplayObjectContainer {
  RUNTIME_CLASS
 public:
  Sprite();
  // The Graphics is reference counted and may outlive the sprite, so it must let go of its owner
  // here.
  ~Sprite() override { graphics_->forgetOwner(); }
  const runtime::Ref<Graphics>& graphics() const { return graphics_; }

  bool contentExtents(double& x0, double& y0, double& x1, double& y1) const override {
    return graphics_->extents(x0, y0, x1, y1);
  }
  bool contentContains(double x, double y, bool shapeFlag) const override {
    return graphics_->hitTest(x, y, shapeFlag);
  }

 protected:
  void renderOwnContent(cairo_t* cr) const override { graphics_->render(cr); }

 private:
  runtime::Ref<Graphics> graphics_;
};

}  // namespace platform::display
