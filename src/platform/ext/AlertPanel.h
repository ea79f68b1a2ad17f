#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"
#include "platform/ext/NativeAlert.h"

namespace platform::ext {

// The alert drawn on the native stage where no one sees the system's dialogs (headless runs):
// the screen dimmed, a box with the title and the message, and the buttons in a row. A tap on a
// button closes it and answers that button's index, so scripted touches answer it as a person
// answers the message box.
class AlertPanel : public display::Sprite {
 public:
  using Answer = std::function<void(int index)>;

  // Laid out for a stage of `width` × `height`, and for the stage's new size after a resize.
  AlertPanel(const NativeAlert::Request& request, double width, double height, Answer onAnswer);

  // In the request's order.
  const std::vector<runtime::Ref<display::Sprite>>& buttons() const { return buttons_; }

 private:
  // Dims the whole `width` × `height` stage and centres the box on it; again on every resize.
  void layout(double width, double height);
  // One row of buttons of `height` across `rowWidth` from (x, y), as far apart as `x`.
  void addButtons(display::Sprite& box, const std::vector<std::string>& labels, double x, double y,
                  double rowWidth, double height, double unit);
  void onButton(events::MouseEvent* e);

  NativeAlert::Request request_;
  runtime::Ref<display::Sprite> box_;
  std::vector<runtime::Ref<display::Sprite>> buttons_;
  Answer onAnswer_;
};

}  // namespace platform::ext
