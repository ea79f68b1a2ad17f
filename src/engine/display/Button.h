#pragma once

#include <cstdint>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"

namespace engine::display {

// A push button: an up and a down texture with an optional centred label. A touch that presses
// it and ends while it is still pressed dispatches "triggered" (bubbling); dragging more than
// MAX_DRAG_DIST away releases it. Without its own down texture the pressed button shrinks about
// its centre. Pressing, scaling and fading act on an inner sprite, so the button's own
// placement and alpha stay the caller's.
class Button : public DisplayObjectContainer {
  RUNTIME_CLASS
 public:
  using Texture = textures::Texture;

  static constexpr double MAX_DRAG_DIST = 50.0;

  // ArgumentError "Texture cannot be null" for a null up texture.
  explicit Button(const runtime::Ref<Texture>& upState, const std::string& text = "",
                  const runtime::Ref<Texture>& downState = nullptr);

  double scaleWhenDown() const { return scaleWhenDown_; }
  void setScaleWhenDown(double value) { scaleWhenDown_ = value; }
  double alphaWhenDisabled() const { return alphaWhenDisabled_; }
  void setAlphaWhenDisabled(double value) { alphaWhenDisabled_ = value; }
  bool enabled() const { return enabled_; }
  // Fades the contents and drops a press in progress without "triggered".
  void setEnabled(bool value);
  // "" while there is no label.
  std::string text() const;
  // A non-empty text shows the label; an empty one takes it out (it is kept for later use).
  void setText(const std::string& value);
  // Without a label: the values a new one would get.
  std::string fontName() const;
  void setFontName(const std::string& value);
  double fontSize() const;
  void setFontSize(double value);
  uint32_t fontColor() const;
  void setFontColor(uint32_t value);
  bool fontBold() const;
  void setFontBold(bool value);
  std::string textVAlign() const;
  void setTextVAlign(const std::string& value);
  std::string textHAlign() const;
  void setTextHAlign(const std::string& value);
  // A copy.
  runtime::Ref<Rectangle> textBounds() const { return textBounds_->clone(); }
  // Stores a copy and moves the label there.
  void setTextBounds(const runtime::Ref<Rectangle>& value);
  const runtime::Ref<Texture>& upState() const { return upState_; }
  // Shown at once unless the button is pressed.
  void setUpState(const runtime::Ref<Texture>& value);
  const runtime::Ref<Texture>& downState() const { return downState_; }
  // Shown at once while the button is pressed.
  void setDownState(const runtime::Ref<Texture>& value);
  // The button's own flag: the platform cursor becomes the button cursor over it.
  bool useHandCursor() const { return useHandCursor_; }
  void setUseHandCursor(bool value) { useHandCursor_ = value; }

 private:
  void resetContents();
  void press();
  // Creates the label on first use and places it on the text bounds.
  text::TextField& createTextField();
  void onTouch(events::TouchEvent* event);
  // Whether the touch lies more than MAX_DRAG_DIST beyond the button's bounds on the stage.
  bool isBeyondDragLimit(const events::Touch& touch);

  runtime::Ref<Texture> upState_;
  runtime::Ref<Texture> downState_;
  runtime::Ref<Sprite> contents_;
  runtime::Ref<Image> background_;
  runtime::Ref<text::TextField> textField_;
  runtime::Ref<Rectangle> textBounds_;
  double scaleWhenDown_;
  double alphaWhenDisabled_ = 0.5;
  bool enabled_ = true;
  bool isDown_ = false;
  bool useHandCursor_ = true;
};

}  // namespace engine::display
