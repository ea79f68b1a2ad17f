#pragma once

#include <string>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace logs {

// A one-line label whose background grows with its text.
class Title : public platform::display::Sprite {
  RUNTIME_CLASS
 public:
  Title();
  void setTitle(const std::string& value);

  runtime::Ref<platform::display::TextField> txt;
  runtime::Ref<platform::display::Sprite> back;
};

}  // namespace logs
