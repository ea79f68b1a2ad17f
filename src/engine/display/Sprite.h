#pragma once

#include <optional>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/QuadBatch.h"

namespace engine::display {

// The plain container; an optional clip rectangle in its own coordinates limits drawing
// (through the scissor), bounds and hit tests.
class Sprite : public DisplayObjectContainer {
  RUNTIME_CLASS
 public:
  Sprite() = default;
  ~Sprite() override;

  void dispose() override;
  // The next render compiles the subtree into quad batches and draws only those from then on;
  // "flatten" is broadcast to the subtree first so that its members can bring themselves up
  // to date.
  void flatten();
  void unflatten();
  bool isFlattened() const { return flattenedContents_ || flattenRequested_; }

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
  void disposeFlattenedContents();
  void renderFlattened(core::RenderSupport& support, double parentAlpha);

  bool flattenRequested_ = false;
  std::optional<std::vector<runtime::Ref<QuadBatch>>> flattenedContents_;
  runtime::Ref<Rectangle> clipRect_;
};

}  // namespace engine::display
