#pragma once

#include <cmath>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFormat.h"

namespace logs {

// A text panel that keeps only as many of the newest lines as fit its height.
class LogPanel : public platform::display::Sprite {
  RUNTIME_CLASS
 public:
  LogPanel();

  // The logical size, not the native bounds.
  double width() const { return __width; }
  void setWidth(double value) override;
  double height() const { return __height; }
  void setHeight(double value) override;
  // Taken by the whole text at the next print.
  void setFontSize(int value);
  // Appends, drops the oldest lines until the text fits, and reformats everything. A hidden
  // panel only collects the lines (as many as could fit) and lays them out once shown.
  void print(const std::string& text);
  // Shows or hides the panel; shown, it lays out the lines it collected while hidden.
  void show(bool value);
  // Accepted and ignored.
  void setParams(const runtime::Value& params) { (void)params; }

  double __width = NAN;
  double __height = NAN;
  runtime::Ref<platform::display::TextField> textas;
  runtime::Ref<platform::display::Sprite> back;
  runtime::Ref<platform::display::TextFormat> format;

 private:
  void update();
  void layOut();
  // Drops the oldest collected lines that could not fit even one pixel high each.
  void boundPending();

  std::string pending_;
};

}  // namespace logs
