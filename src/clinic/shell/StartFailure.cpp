#include "clinic/shell/StartFailure.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFieldAutoSize.h"
#include "platform/display/TextFormat.h"
#include "platform/events/ErrorEvent.h"
#include "platform/events/MouseEvent.h"

namespace clinic::shell {

namespace {

// The message on show, so that a second failure does not stack another on it.
runtime::WeakRef<platform::display::TextField>& shown() {
  static runtime::WeakRef<platform::display::TextField> message;
  return message;
}

// A tap on the message takes it away and goes back.
void leadBack(platform::display::TextField& message, const StartFailure::Callback& onBack) {
  // The listener lives in the message's own list: it finds the message as the event's target.
  message.addEventListener(
      platform::events::MouseEvent::CLICK, runtime::fn([onBack](platform::events::Event* e) {
        runtime::Ref<platform::display::DisplayObject> tapped(
            dynamic_cast<platform::display::DisplayObject*>(e->currentTarget().get()));
        if (tapped && tapped->parent()) tapped->parent()->removeChild(tapped);
        (*onBack)();
      }));
}

void show(const std::string& detail, const StartFailure::Callback& onBack) {
  auto& stage = platform::display::Stage::instance();
  if (auto earlier = shown().lock(); earlier && earlier->parent()) return;
  auto message = runtime::make<platform::display::TextField>();
  message->setDefaultTextFormat(
      runtime::make<platform::display::TextFormat>("DejaVu Sans", 20, 0x333333));
  message->setWordWrap(true);
  message->setMultiline(true);
  message->setBackground(true);
  message->setBackgroundColor(0xFFFFFF);
  // The loading screen behind may be white too.
  message->setBorder(true);
  message->setBorderColor(0x333333);
  message->setWidth(stage.stageWidth() * 0.8);
  // As tall as its lines: a long path must not push the file's name out of the box.
  message->setAutoSize(platform::display::TextFieldAutoSize::LEFT);
  message->setText("The game cannot go on: a file it needs is missing or damaged.\n" + detail +
                   (onBack ? "\nTap here to go back." : ""));
  message->setX(stage.stageWidth() * 0.1);
  message->setY(std::max(0.0, (stage.stageHeight() - message->height()) / 2));
  stage.addChild(message);
  shown() = runtime::WeakRef<platform::display::TextField>(message.get());
  if (onBack) leadBack(*message, onBack);
}

// An error event's text; its type for any other event.
std::string textOf(const platform::events::Event& event) {
  auto* error = dynamic_cast<const platform::events::ErrorEvent*>(&event);
  return error ? error->text() : event.type();
}

}  // namespace

void StartFailure::report(const runtime::Ref<platform::events::Event>& event,
                          const Callback& onBack) {
  show(textOf(*event), onBack);
  platform::app::Application::instance().reportUncaught(runtime::Value(event));
}

void StartFailure::reportDamaged(const std::string& file, const std::string& why,
                                 const Callback& onBack) {
  report(runtime::make<platform::events::ErrorEvent>(platform::events::ErrorEvent::ERROR, false,
                                                     false, file + ": " + why),
         onBack);
}

void StartFailure::reportDamaged(const std::string& file, const platform::events::Event& event) {
  reportDamaged(file, textOf(event));
}

}  // namespace clinic::shell
