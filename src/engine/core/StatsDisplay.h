#pragma once

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"

namespace engine::events {
class Event;
}

namespace engine::core {

// The statistics overlay: frames per second, memory in use and draw calls per frame in the
// built-in bitmap font on a black quad, refreshed twice a second while on the stage.
class StatsDisplay : public display::Sprite {
  RUNTIME_CLASS
 public:
  static constexpr double UPDATE_INTERVAL = 0.5;

  StatsDisplay();
  ~StatsDisplay() override;

  // Draws what was batched before the overlay first, so the overlay is batched on its own.
  void render(RenderSupport& support, double parentAlpha) override;

  int drawCount() const { return drawCount_; }
  void setDrawCount(int value) { drawCount_ = value; }
  double fps() const { return fps_; }
  void setFps(double value) { fps_ = value; }
  double memory() const { return memory_; }
  void setMemory(double value) { memory_ = value; }
  const text::TextField& textField() const { return *textField_; }

 private:
  void onAddedToStage();
  void onRemovedFromStage();
  void onEnterFrame(const runtime::Ref<events::Event>& event);
  void update();

  runtime::Ref<display::Quad> background_;
  runtime::Ref<text::TextField> textField_;
  int frameCount_ = 0;
  double totalTime_ = 0;
  double fps_ = 0;
  double memory_ = 0;
  int drawCount_ = 0;
};

}  // namespace engine::core
