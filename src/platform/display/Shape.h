/*
 * Shows one Graphics: drawing, extents and hit tests are all passed on to it, so the shape keeps
 * no geometry itself.
 */
#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform::display {

// A display object with vector drawing only; never an event target itself.
class Shape : public DisplayObject {
  RUNTIME_CLASS
 public:
  Shape();
  // Others may still hold the Graphics, so it must drop its pointer to the shape.
  ~Shape() override { graphics_->forgetOwner(); }
  const runtime::Ref<Graphics>& graphics() const { return graphics_; }

  void renderContent(cairo_t* cr) const override { graphics_->render(cr); }
  bool contentExtents(double& x0, double& y0, double& x1, double& y1) const override {
    return graphics_->extents(x0, y0, x1, y1);
  }
  bool contentContains(double x, double y, bool shapeFlag) const override {
    return graphics_->hitTest(x, y, shapeFlag);
  }

 private:
  runtime::Ref<Graphics> graphics_;
};

}  // namespace platform::display
