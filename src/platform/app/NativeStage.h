#pragma once

#include <cstdint>
#include <string>

#include "platform/events/EventDispatcher.h"

namespace platform::app {

// The native stage: the window's drawing area and its settings. The native display list may
// derive its stage container from this class or wrap it; events flow through `eventParent`.
class NativeStage : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  NativeStage(int width = 640, int height = 960);

  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  // Called by the window layer; dispatches "resize" when the size changed.
  void setSize(int width, int height);
  // The screen's size in pixels.
  int fullScreenWidth() const { return fullScreenWidth_; }
  int fullScreenHeight() const { return fullScreenHeight_; }
  void setFullScreenSize(int width, int height);

  uint32_t color() const { return color_; }
  void setColor(uint32_t color) { color_ = color & 0xFFFFFF; }
  double frameRate() const { return frameRate_; }
  // Clamped to 0.01 .. 1000 frames per second.
  void setFrameRate(double fps);
  const std::string& align() const { return align_; }
  void setAlign(std::string align) { align_ = std::move(align); }
  const std::string& scaleMode() const { return scaleMode_; }
  void setScaleMode(std::string mode) { scaleMode_ = std::move(mode); }
  const std::string& quality() const { return quality_; }
  void setQuality(std::string quality) { quality_ = std::move(quality); }

 private:
  int width_, height_;
  int fullScreenWidth_, fullScreenHeight_;
  uint32_t color_ = 0xFFFFFF;
  double frameRate_ = 60;
  std::string align_;
  std::string scaleMode_ = "showAll";
  std::string quality_ = "high";
};

}  // namespace platform::app
