#include "clinic/shell/StartFailure.h"

#include "platform/app/Application.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFormat.h"
#include "platform/events/ErrorEvent.h"

namespace clinic::shell {

void StartFailure::report(const runtime::Ref<platform::events::Event>& event) {
  auto& stage = platform::display::Stage::instance();
  auto message = runtime::make<platform::display::TextField>();
  message->setDefaultTextFormat(
      runtime::make<platform::display::TextFormat>("DejaVu Sans", 20, 0x333333));
  message->setWordWrap(true);
  message->setMultiline(true);
  message->setBackground(true);
  message->setBackgroundColor(0xFFFFFF);
  message->setWidth(stage.stageWidth() * 0.8);
  message->setHeight(stage.stageHeight() * 0.15);
  message->setX(stage.stageWidth() * 0.1);
  message->setY(stage.stageHeight() * 0.35);
  std::string detail;
  if (auto* error = dynamic_cast<platform::events::ErrorEvent*>(event.get()))
    detail = error->text();
  message->setText("The game could not start: a file it needs is missing.\n" + detail);
  stage.addChild(message);
  platform::app::Application::instance().reportUncaught(runtime::Value(event));
}

}  // namespace clinic::shell
