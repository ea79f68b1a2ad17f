/*
 * Draws an alert as display objects and reports which button was tapped. The constructor lays it
 * out once, and again when the stage is resized; layout() rebuilds the box from the stored
 * request, addButtons() fills buttons_, and onButton() finds the tapped bar there, takes the panel
 * off its parent and calls the callback once.
 */
#include "platform/ext/AlertPanel.h"

#include <algorithm>

#include "platform/display/Stage.h"
#include "platform/display/StageResize.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFieldAutoSize.h"
#include "platform/display/TextFormat.h"

namespace platform::ext {

using display::Sprite;
using display::TextField;
using runtime::make;
using runtime::Ref;

namespace {

constexpr uint32_t kInk = 0x2E4057;
constexpr uint32_t kPaper = 0xFFFFFF;
constexpr uint32_t kButton = 0x3A7CA5;

void fillRect(Sprite& sprite, uint32_t color, double alpha, double x, double y, double w,
              double h) {
  sprite.graphics()->beginFill(color, alpha);
  sprite.graphics()->drawRect(x, y, w, h);
  sprite.graphics()->endFill();
}

// Centred lines of `width`, as tall as they come out.
Ref<TextField> text(const std::string& content, double size, uint32_t color, bool bold,
                    double width) {
  auto field = make<TextField>();
  field->setDefaultTextFormat(make<display::TextFormat>("DejaVu Sans", size, color, bold,
                                                        runtime::null, runtime::null, runtime::null,
                                                        runtime::null, "center"));
  field->setWordWrap(true);
  field->setMultiline(true);
  // The wrap width is set before the text, so the height that callers read on return reflects the
  // wrapped lines.
  field->setWidth(width);
  field->setAutoSize(display::TextFieldAutoSize::CENTER);
  field->setSelectable(false);
  field->setMouseEnabled(false);
  field->setText(content);
  return field;
}

// A filled bar with its label in the middle.
Ref<Sprite> button(const std::string& label, double width, double height, double unit) {
  auto bar = make<Sprite>();
  fillRect(*bar, kButton, 1, 0, 0, width, height);
  auto name = text(label, 24 * unit, kPaper, true, width);
  // A label 30 high in a bar 64 high goes to y = 17.
  name->setY((height - name->height()) / 2);
  bar->addChild(name);
  return bar;
}

}  // namespace

AlertPanel::AlertPanel(const NativeAlert::Request& request, double width, double height,
                       Answer onAnswer)
    : request_(request), onAnswer_(std::move(onAnswer)) {
  // The size is passed in because the panel is not on a stage yet; the resize callback below can
  // ask stage() itself.
  layout(width, height);
  display::StageResize::follow(*this,
                               [this] { layout(stage()->stageWidth(), stage()->stageHeight()); });
}

void AlertPanel::layout(double width, double height) {
  graphics()->clear();
  // The old box goes first, or a resize would stack a second one. buttons_ is emptied as well,
  // since addButtons() places bars by its size and onButton() answers by position in it.
  if (box_) removeChild(box_);
  buttons_.clear();
  // Sized like the system's dialogs on a phone held upright: for a long side of 960, and no
  // wider than such a phone of this height, so a landscape window keeps it over the picture.
  const double unit = std::max(width, height) / 960;
  const double pad = 24 * unit;
  // On a 540 × 960 stage unit is 1 and the box is 540 * 0.84 = 453.6 wide; on 960 × 540 the second
  // limit wins with 540 * 0.75 * 0.84 = 340.2.
  const double boxWidth = std::min({width * 0.84, height * 3 / 4 * 0.84, 600 * unit});
  const double inner = boxWidth - 2 * pad;
  fillRect(*this, 0x000000, 0.55, 0, 0, width, height);  // nothing under the alert is touched
  box_ = make<Sprite>();
  addChild(box_);
  double y = pad;
  for (auto line : {text(request_.title, 28 * unit, kInk, true, inner),
                    text(request_.message, 22 * unit, kInk, false, inner)}) {
    line->setX(pad);
    line->setY(y);
    box_->addChild(line);
    y += line->height() + pad / 2;
  }
  y += pad / 2;
  const double buttonHeight = 64 * unit;
  addButtons(*box_, request_.buttons, pad, y, inner, buttonHeight, unit);
  const double boxHeight = y + buttonHeight + pad;
  // Drawn last because the height depends on how tall the title and message came out.
  fillRect(*box_, kPaper, 1, 0, 0, boxWidth, boxHeight);
  box_->setX((width - boxWidth) / 2);
  // A box taller than the stage starts at the top edge instead of above it.
  box_->setY(std::max(0.0, (height - boxHeight) / 2));
}

void AlertPanel::addButtons(Sprite& box, const std::vector<std::string>& labels, double x, double y,
                            double rowWidth, double height, double unit) {
  const double gap = x;
  // At least 1, so an empty label list does not divide by zero.
  const double count = static_cast<double>(std::max<size_t>(labels.size(), 1));
  // With a rowWidth of 405.6 and a gap of 24, two buttons are 190.8 wide, the second 214.8 to the
  // right of the first.
  const double width = (rowWidth - gap * (count - 1)) / count;
  for (const std::string& label : labels) {
    auto bar = button(label, width, height, unit);
    bar->setX(x + static_cast<double>(buttons_.size()) * (width + gap));
    bar->setY(y);
    bar->addEventListener(events::MouseEvent::CLICK, runtime::method(this, &AlertPanel::onButton),
                          false, 0, true);
    box.addChild(bar);
    buttons_.push_back(bar);
  }
}

void AlertPanel::onButton(events::MouseEvent* e) {
  auto it = std::find_if(buttons_.begin(), buttons_.end(),
                         [&](const Ref<Sprite>& b) { return b.get() == e->currentTarget().get(); });
  if (it == buttons_.end() || !onAnswer_) return;
  // The member is emptied before the callback runs, so a second tap stops at the check above.
  const Answer answer = std::exchange(onAnswer_, nullptr);  // one answer, as from the box
  if (parent()) parent()->removeChild(Ref<Sprite>(this));
  answer(static_cast<int>(it - buttons_.begin()));
}

}  // namespace platform::ext
