#pragma once

#include "engine/display/DisplayObjectContainer.h"

namespace engine::display {

// The plain container; an optional clip rectangle in its own coordinates limits drawing
// (through the scissor), bounds and hit tests.
class Sprite : public DisplayObjectContainer {
  RUNTIME_CLASS
 public:
  Sprite() = default;

  // The stored rectangle itself (null when none); a caller that changes it changes the clip.
  const runtime::Ref<Rectangle>& clipRect() const { return clipRect_; }
  // Copies the values into the stored rectangle, or stores a copy; null drops it.
  void setClipRect(const runtime::Ref<Rectangle>& value);
  // Bounding box of the clip rectangle's corners in targetSpace; null without a clip.
  runtime::Ref<Rectangle> getClipRect(DisplayObject* targetSpace,
                                      runtime::Ref<Rectangle> resultRect = nullptr);

  runtime::Ref<Rectangle> getBounds(DisplayObject* targetSpace,
                                    runtime::Ref<Rectangle> resultRect = nullptr) override;
  DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
  void render(core::RenderSupport& support, double parentAlpha) override;

 private:
  runtime::Ref<Rectangle> clipRect_;
};

}  // namespace engine::display
