#include "log/Title.h"

namespace logs {

Title::Title() {
  // The label's artwork: black text on a pale yellow strip.
  back = runtime::make<platform::display::Sprite>();
  back->graphics()->beginFill(0xFFFFAA);
  back->graphics()->drawRect(0, 0, 10, 16);
  back->graphics()->endFill();
  addChild(back);
  txt = runtime::make<platform::display::TextField>();
  addChild(txt);
  txt->setAutoSize("left");
}

void Title::setTitle(const std::string& value) {
  txt->setText(value);
  back->setWidth(txt->width() + 1);
}

RUNTIME_DEFINE_CLASS(Title, "logs::Title",
                     c.base<platform::display::Sprite>().writeOnly("title", &Title::setTitle))

}  // namespace logs
