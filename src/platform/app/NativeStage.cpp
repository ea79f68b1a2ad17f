/*
 * Holds the stage's size, screen size and display settings, and registers them with the runtime
 * under their property names. Only a real change of the stage size sends an event; the other
 * setters just store what they are given. The stage and screen sizes are registered without
 * setters, so they change through the C++ calls alone.
 */
#include "platform/app/NativeStage.h"

#include <algorithm>

namespace platform::app {

NativeStage::NativeStage(int width, int height)
    : width_(width), height_(height), fullScreenWidth_(width), fullScreenHeight_(height) {}

void NativeStage::setSize(int width, int height) {
  // A repeated report of the same size sends no "resize".
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  // Dispatched after both fields are stored, so listeners read the new size.
  dispatchEvent(runtime::make<events::Event>(events::Event::RESIZE));
}

void NativeStage::setFullScreenSize(int width, int height) {
  fullScreenWidth_ = width;
  fullScreenHeight_ = height;
}

void NativeStage::setFrameRate(double fps) {
  // NaN is unequal to itself, so it leaves the old rate in place; 0 becomes 0.01.
  if (fps == fps) frameRate_ = std::clamp(fps, 0.01, 1000.0);
}

RUNTIME_DEFINE_CLASS(NativeStage, "platform.app::NativeStage",
                     c.base<events::EventDispatcher>()
                         .accessor("stageWidth", &NativeStage::stageWidth)
                         .accessor("stageHeight", &NativeStage::stageHeight)
                         .accessor("fullScreenWidth", &NativeStage::fullScreenWidth)
                         .accessor("fullScreenHeight", &NativeStage::fullScreenHeight)
                         .accessor("color", &NativeStage::color, &NativeStage::setColor)
                         .accessor("frameRate", &NativeStage::frameRate, &NativeStage::setFrameRate)
                         .accessor("align", &NativeStage::align, &NativeStage::setAlign)
                         .accessor("scaleMode", &NativeStage::scaleMode, &NativeStage::setScaleMode)
                         .accessor("quality", &NativeStage::quality, &NativeStage::setQuality))

}  // namespace platform::app
