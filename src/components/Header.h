#pragma once

#include <string>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/events/MouseEvent.h"
#include "runtime/core/Function.h"

namespace components {

// The bar above an in-app web page: the page's title and a close button, which calls `onClose`
// once, 100 ms after the first click.
class Header : public platform::display::Sprite {
 public:
  static constexpr double HEIGHT = 100;
  // The title's type size when it fits the bar.
  static constexpr double TITLE_SIZE = 40;

  Header();

  // Lays the bar out for `pWidth` and shows `pTitle`.
  void setup(double pWidth, const std::string& pTitle);

  void onExitHandler(platform::events::MouseEvent* e);
  void mouseDown(platform::events::MouseEvent* e);
  void mouseUp(platform::events::MouseEvent* e);

  runtime::Ref<platform::display::Sprite> back;
  runtime::Ref<platform::display::TextField> titleText;
  runtime::Ref<platform::display::Sprite> closeBut;
  bool closed = false;
  runtime::Ref<runtime::Function> onClose;

 private:
  void fitTitle();
};

}  // namespace components
