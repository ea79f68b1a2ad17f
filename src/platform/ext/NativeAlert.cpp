/*
 * Shows an alert and reports the pressed button's index as text in a CLOSED event. show() posts
 * the work, which then picks one way to get the answer: the installed responder, the system's
 * message box, or an AlertPanel on the stage when no one can see a box.
 */
#include "platform/ext/NativeAlert.h"

#include <SDL.h>

#include "platform/display/Stage.h"
#include "platform/ext/AlertPanel.h"
#include "platform/ext/Desktop.h"
#include "platform/ext/NativeDialogEvent.h"
#include "platform/fs/Deferred.h"

namespace platform::ext {

void NativeAlert::show(Request request, runtime::Ref<runtime::Function> onAnswer) {
  fs::Deferred::post([request = std::move(request), onAnswer] {
    auto answer = [onAnswer](int index) {
      // Without a callback the alert still runs and its answer is dropped.
      if (!onAnswer) return;
      (*onAnswer)(
          runtime::make<NativeDialogEvent>(NativeDialogEvent::CLOSED, std::to_string(index)));
    };
    // The responder is looked up when the posted task runs, not when show() is called.
    if (responder()) return answer(responder()(request));
    if (Desktop::interactive()) return answer(showMessageBox(request));
    // No one sees a message box: the alert waits on the stage for a tap.
    auto& stage = display::Stage::instance();
    stage.addChild(runtime::make<AlertPanel>(request, stage.stageWidth(), stage.stageHeight(),
                                             std::move(answer)));
  });
}

void NativeAlert::setResponder(Responder r) {
  responder() = std::move(r);
}

NativeAlert::Responder& NativeAlert::responder() {
  static Responder r;
  return r;
}

int NativeAlert::showMessageBox(const Request& request) {
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (size_t i = 0; i < request.buttons.size(); ++i) {
    Uint32 flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
    // For a cancelable alert Escape also answers with index 0, the button that Return presses.
    if (request.cancelable && i == 0) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    buttons.push_back({flags, static_cast<int>(i), request.buttons[i].c_str()});
  }
  SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                         nullptr,
                         request.title.c_str(),
                         request.message.c_str(),
                         static_cast<int>(buttons.size()),
                         buttons.data(),
                         nullptr};
  int pressed = -1;
  // A box that could not be shown gives -1, which reaches the callback as the text "-1".
  return SDL_ShowMessageBox(&box, &pressed) == 0 ? pressed : -1;
}

}  // namespace platform::ext
