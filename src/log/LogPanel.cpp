#include "log/LogPanel.h"

namespace logs {

namespace {

// Everything after the first line feed ("" when there is none).
std::string withoutFirstLine(const std::string& text) {
  size_t end = text.find('\n');
  return end == std::string::npos ? "" : text.substr(end + 1);
}

}  // namespace

LogPanel::LogPanel() {
  // The panel's artwork: a dark translucent background under white text.
  back = runtime::make<platform::display::Sprite>();
  back->graphics()->beginFill(0x000000, 0.6);
  back->graphics()->drawRect(0, 0, 100, 100);
  back->graphics()->endFill();
  addChild(back);
  textas = runtime::make<platform::display::TextField>();
  textas->setMultiline(true);
  textas->setWordWrap(true);
  textas->setTextColor(0xFFFFFF);
  addChild(textas);
  format = runtime::make<platform::display::TextFormat>();
}

void LogPanel::setWidth(double value) {
  __width = value;
  update();
}

void LogPanel::setHeight(double value) {
  __height = value;
  update();
}

void LogPanel::setFontSize(int value) {
  format->setSize(value);
}

void LogPanel::update() {
  textas->setWidth(__width);
  textas->setHeight(__height);
  back->setWidth(__width);
  back->setHeight(__height);
}

void LogPanel::print(const std::string& text) {
  textas->appendText(text);
  // A NaN height compares false: a panel without a height keeps everything.
  while (textas->textHeight() > __height && !textas->text().empty()) {
    textas->setText(withoutFirstLine(textas->text()));
  }
  textas->setTextFormat(format, 0, textas->length());
}

RUNTIME_DEFINE_CLASS(LogPanel, "logs::LogPanel", c.base<platform::display::Sprite>())

}  // namespace logs
