#pragma once

#include <cstdint>
#include <string>

#include "platform/app/NativeStage.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform::display {

// The root of the native display list. It wraps the application's NativeStage (size, colour,
// frame rate, alignment, scale mode, quality) and passes its "resize" on; it routes pointer and
// key input to the objects under the pointer or in focus, and draws the list into one
// premultiplied ARGB overlay only when something changed.
class Stage : public DisplayObjectContainer {
  RUNTIME_CLASS
 public:
  struct Modifiers {
    bool ctrl = false, alt = false, shift = false;
  };

  explicit Stage(runtime::Ref<app::NativeStage> native);
  ~Stage() override;
  // The stage of the application's NativeStage, made on first use.
  static Stage& instance();

  app::NativeStage& nativeStage() const { return *native_; }
  int stageWidth() const { return native_->stageWidth(); }
  int stageHeight() const { return native_->stageHeight(); }
  int fullScreenWidth() const { return native_->fullScreenWidth(); }
  int fullScreenHeight() const { return native_->fullScreenHeight(); }
  uint32_t color() const { return native_->color(); }
  void setColor(uint32_t c) { native_->setColor(c); }
  double frameRate() const { return native_->frameRate(); }
  void setFrameRate(double fps) { native_->setFrameRate(fps); }
  std::string align() const { return native_->align(); }
  void setAlign(std::string a) { native_->setAlign(std::move(a)); }
  std::string scaleMode() const { return native_->scaleMode(); }
  void setScaleMode(std::string m) { native_->setScaleMode(std::move(m)); }
  std::string quality() const { return native_->quality(); }
  void setQuality(std::string q) { native_->setQuality(std::move(q)); }
  // Receives key events; null (or an object off this stage) sends them to the stage.
  InteractiveObject* focus() const;
  void setFocus(InteractiveObject* object);

  // Input from the window layer, in stage coordinates.
  void handleMouse(const std::string& type, double x, double y, bool buttonDown, Modifiers mods);
  void handleTouch(const std::string& type, int id, bool primary, double x, double y, double sizeX,
                   double sizeY, double pressure, Modifiers mods);
  // False when a listener prevented the key's default action.
  bool handleKey(const std::string& type, uint32_t charCode, uint32_t keyCode, uint32_t keyLocation,
                 Modifiers mods);
  void handleMouseLeave();

  // One frame of the timelines of every movie clip on the stage.
  void advanceTimelines();
  // Draws the list into the overlay when it changed; true when it did.
  bool renderIfChanged();
  // The stage-sized picture of the list (transparent where nothing is drawn).
  BitmapData& overlay();
  // The picture as last drawn; null while the list draws nothing.
  const BitmapData* picture() const { return overlay_.get(); }
  void markChanged() { changed_ = true; }
  // Installs timelines (EnterFrame) and drawing (Render) into the application's loop.
  void attachToApplication();

  InteractiveObject* pickTarget(double x, double y) override;

 protected:
  // Input bubbles on to the native stage, where the GPU engine listens for it.
  events::EventDispatcher* eventParent() const override { return native_.get(); }

 private:
  void onNativeResize(const runtime::Ref<events::Event>& e);
  void sendMouse(const std::string& type, InteractiveObject& target, double x, double y,
                 bool buttonDown, Modifiers mods);

  runtime::Ref<app::NativeStage> native_;
  runtime::Ref<BitmapData> overlay_;
  runtime::WeakRef<InteractiveObject> focus_;
  runtime::WeakRef<InteractiveObject> pressTarget_;
  bool changed_ = true;
  int drawnWidth_ = 0, drawnHeight_ = 0;  // the stage's size when the list was last drawn
  std::vector<uint32_t> hooks_;
};

}  // namespace platform::display
