#include "log/LogPanel.h"

#include <algorithm>

namespace logs {

namespace {

// Where the text starts once its first `lines` lines are gone (its size when that is all).
size_t afterLines(const std::string& text, size_t lines) {
  size_t at = 0;
  for (; lines > 0 && at < text.size(); --lines) {
    size_t end = text.find('\n', at);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return at;
}

size_t lineCount(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) +
         (text.empty() || text.back() == '\n' ? 0 : 1);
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
  pending_ += text;
  if (visible()) {
    layOut();
  } else {
    boundPending();
  }
}

void LogPanel::show(bool value) {
  setVisible(value);
  if (value && !pending_.empty()) layOut();
}

void LogPanel::boundPending() {
  if (!(__height >= 0)) return;  // without a height everything is kept
  const size_t keep = static_cast<size_t>(std::ceil(__height)) + 1;
  const size_t lines = lineCount(pending_);
  if (lines > keep) pending_.erase(0, afterLines(pending_, lines - keep));
}

void LogPanel::layOut() {
  const std::string all = textas->text() + pending_;
  pending_.clear();
  // Measured as shown, in the panel's format; a NaN height compares false: a panel without a
  // height keeps everything.
  auto fitsWithout = [&](size_t lines) {
    textas->setText(all.substr(afterLines(all, lines)));
    textas->setTextFormat(format, 0, textas->length());
    return !(textas->textHeight() > __height) || textas->text().empty();
  };
  if (fitsWithout(0)) return;
  // The fewest oldest lines to drop: grow the step until the rest fits, then halve back.
  size_t fail = 0, pass = 1;
  while (!fitsWithout(pass)) fail = std::exchange(pass, pass * 2);
  while (pass - fail > 1) {
    const size_t mid = fail + (pass - fail) / 2;
    (fitsWithout(mid) ? pass : fail) = mid;
  }
  fitsWithout(pass);
}

RUNTIME_DEFINE_CLASS(LogPanel, "logs::LogPanel", c.base<platform::display::Sprite>())

}  // namespace logs
