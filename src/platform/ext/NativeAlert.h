#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Function.h"

namespace platform::ext {

// The native-dialogs extension's alert: a title, a message and buttons. The answer arrives on a
// later turn of the loop as a NativeDialogEvent (`index` of the pressed button) to `onAnswer`.
// On the desktop it is SDL's message box; where no one sees one (headless runs) the alert is
// drawn on the native stage and a tap answers it (AlertPanel). Tests install a responder that
// picks the button.
class NativeAlert {
 public:
  static constexpr int DEFAULT_THEME = -1;

  struct Request {
    std::string title, message;
    std::vector<std::string> buttons;
    bool cancelable = true;
    int theme = DEFAULT_THEME;
  };
  // Returns the index of the pressed button, or -1.
  using Responder = std::function<int(const Request&)>;

  static void show(Request request, runtime::Ref<runtime::Function> onAnswer);
  // Replaces the message box (null restores it).
  static void setResponder(Responder responder);

 private:
  static Responder& responder();
  static int showMessageBox(const Request& request);
};

}  // namespace platform::ext
