#pragma once

#include <cstdint>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/EnterFrameEvent.h"

namespace engine::display {

// The root of the display tree: stage size and colour, the list of objects listening for
// "enterFrame" (the tree is not walked for it), the top-level hit test. Refuses placement.
class Stage : public DisplayObjectContainer {
  RUNTIME_CLASS
 public:
  Stage(int width, int height, uint32_t color = 0);

  // Broadcasts "enterFrame" to the registered objects, in registration order.
  void advanceTime(double passedTime);
  // Top-left-origin BGRA pixels of the whole tree drawn into the back buffer of the current
  // engine (its back-buffer size), which is then presented.
  std::vector<uint8_t> drawToBitmapData();

  void addEnterFrameListener(DisplayObject* listener);
  void removeEnterFrameListener(DisplayObject* listener);
  void getChildEventListeners(DisplayObject* object, const std::string& eventType,
                              std::vector<runtime::Ref<DisplayObject>>& listeners) override;
  // The stage area's edges count as inside; a point over no child hits the stage.
  DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;

  uint32_t color() const { return color_; }
  void setColor(uint32_t value) { color_ = value; }
  int stageWidth() const { return width_; }
  void setStageWidth(int value) { width_ = value; }
  int stageHeight() const { return height_; }
  void setStageHeight(int value) { height_ = value; }

  void setWidth(double value) override;
  void setHeight(double value) override;
  void setX(double value) override;
  void setY(double value) override;
  void setScaleX(double value) override;
  void setScaleY(double value) override;
  void setRotation(double value) override;
  void setSkewX(double value) override;
  void setSkewY(double value) override;
  void setFilter(const runtime::Ref<filters::FragmentFilter>& value) override;

 private:
  int width_, height_;
  uint32_t color_;
  runtime::Ref<events::EnterFrameEvent> enterFrameEvent_;
  // Registered objects; they unregister before they leave the stage or lose their listeners.
  std::vector<DisplayObject*> enterFrameListeners_;
};

}  // namespace engine::display
