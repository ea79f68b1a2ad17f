/*
 * Measures the frame rate between refreshes and shows it with the memory figure and draw count as
 * three lines of text. Adding the overlay to the stage starts the ENTER_FRAME listener, and
 * removing it stops the counting. Each frame adds its duration to totalTime_ and one to
 * frameCount_, and update() turns the two into text. The draw count is not measured here: it has
 * to be handed in through setDrawCount.
 */
#include "engine/core/StatsDisplay.h"

#include <cstdio>

#include "engine/core/RenderSupport.h"
#include "engine/display/BlendMode.h"
#include "engine/events/Event.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/VAlign.h"
#include "platform/app/System.h"

namespace engine::core {

using runtime::Ref;

RUNTIME_DEFINE_CLASS(StatsDisplay, "engine.core::StatsDisplay",
                     c.base<display::Sprite>()
                         .factory<>()
                         .accessor("drawCount", &StatsDisplay::drawCount,
                                   &StatsDisplay::setDrawCount)
                         .accessor("fps", &StatsDisplay::fps, &StatsDisplay::setFps)
                         .accessor("memory", &StatsDisplay::memory, &StatsDisplay::setMemory))

namespace {

// One decimal below 100, none from 100 on.
std::string formatFigure(double value) {
  // The limit is tested before rounding, so 57.69 gives "57.7" and 143.2 gives "143", while 99.97
  // still takes the first format and gives "100.0". snprintf cuts off longer output, so the buffer
  // cannot overflow.
  char text[32];
  std::snprintf(text, sizeof text, value < 100 ? "%.1f" : "%.0f", value);
  return text;
}

}  // namespace

StatsDisplay::StatsDisplay()
    : background_(runtime::make<display::Quad>(50, 25, 0x000000)),
      textField_(runtime::make<text::TextField>(48, 25, "", text::BitmapFont::MINI,
                                                text::BitmapFont::NATIVE_SIZE, 0xFFFFFF)) {
  // Starting at 2 with a width of 48, the text ends at 50, flush with the right edge of the
  // background.
  textField_->setX(2);
  textField_->setHAlign(utils::HAlign::LEFT);
  textField_->setVAlign(utils::VAlign::TOP);
  addChild(background_.get());
  addChild(textField_.get());
  setBlendMode(display::BlendMode::NONE);
  addEventListener(events::Event::ADDED_TO_STAGE,
                   runtime::method(this, &StatsDisplay::onAddedToStage)->weakBinding());
  addEventListener(events::Event::REMOVED_FROM_STAGE,
                   runtime::method(this, &StatsDisplay::onRemovedFromStage)->weakBinding());
}

StatsDisplay::~StatsDisplay() = default;

void StatsDisplay::onAddedToStage() {
  addEventListener(events::Event::ENTER_FRAME,
                   runtime::method(this, &StatsDisplay::onEnterFrame)->weakBinding());
  // The counters are cleared before update(), so the first text shows 0 frames per second and the
  // draw count without any deduction.
  frameCount_ = 0;
  totalTime_ = 0;
  update();
}

void StatsDisplay::onRemovedFromStage() {
  removeEventListener(events::Event::ENTER_FRAME,
                      runtime::method(this, &StatsDisplay::onEnterFrame)->weakBinding());
}

void StatsDisplay::onEnterFrame(const Ref<events::Event>& event) {
  totalTime_ += event->data().toNumber();
  ++frameCount_;
  if (totalTime_ > UPDATE_INTERVAL) {
    update();
    frameCount_ = 0;
    totalTime_ = 0;
  }
}

void StatsDisplay::update() {
  // The test keeps an empty interval from dividing by zero. 30 frames in 0.52 seconds give 57.7.
  fps_ = totalTime_ > 0 ? frameCount_ / totalTime_ : 0;
  // The factor is close to 1/1048576, so a reading of 52428800 is shown as 50.0.
  memory_ = static_cast<double>(platform::app::System::totalMemory()) * 0.000000954;
  // The overlay's own two draw calls do not count once a frame has been measured.
  const int draws = totalTime_ > 0 ? drawCount_ - 2 : drawCount_;
  textField_->setText("FPS: " + formatFigure(fps_) + "\nMEM: " + formatFigure(memory_) +
                      "\nDRW: " + std::to_string(draws));
}

void StatsDisplay::render(RenderSupport& support, double parentAlpha) {
  support.finishQuadBatch();
  Sprite::render(support, parentAlpha);
}

}  // namespace engine::core
