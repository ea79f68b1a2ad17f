#pragma once

#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"

namespace clinic::shell {

// A pressable picture (the menu's patients): press feedback and "triggered" when the touch ends.
class MainButton : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  MainButton() = default;

  // The picture of a patient or case id; unknown ids show "block_def".
  void setImage(const std::string& id);
  void onTouch(engine::events::TouchEvent* e);

  const std::string& text() const { return _text; }
  void setText(const std::string& value) { _text = value; }

  runtime::Ref<engine::display::Image> img;
  double scaled = 1;

 private:
  std::string _text;
};

}  // namespace clinic::shell
