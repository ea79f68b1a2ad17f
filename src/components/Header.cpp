/*
 * Draws a title bar once at a nominal width, then setup stretches it and fits the title for the
 * real width. The close button shrinks while pressed, and its first click schedules onClose.
 */
#include "components/Header.h"

#include <algorithm>
#include <cmath>

#include "components/PanelArt.h"
#include "platform/app/Timeouts.h"

namespace components {

using platform::events::MouseEvent;

Header::Header() {
  // The artwork: a sky-blue bar with a darker lower edge, the title on its left.
  back = runtime::make<platform::display::Sprite>();
  back->setName("back");
  back->graphics()->beginFill(PanelArt::SKY);
  back->graphics()->drawRect(0, 0, 100, HEIGHT - 6);
  back->graphics()->endFill();
  back->graphics()->beginFill(0x3A9BC8);
  back->graphics()->drawRect(0, HEIGHT - 6, 100, 6);
  back->graphics()->endFill();
  addChild(back);
  titleText = PanelArt::label(TITLE_SIZE, 0xFFFFFF, 560, false);
  titleText->setName("titleText");
  titleText->setX(24);
  addChild(titleText);
  closeBut = PanelArt::closeButton(34);
  closeBut->setName("closeBut");
  addChild(closeBut);
  closeBut->addEventListener(MouseEvent::CLICK, runtime::method(this, &Header::onExitHandler),
                             false, 0, true);
  closeBut->addEventListener(MouseEvent::MOUSE_DOWN, runtime::method(this, &Header::mouseDown),
                             false, 0, true);
  closeBut->addEventListener(MouseEvent::MOUSE_UP, runtime::method(this, &Header::mouseUp), false,
                             0, true);
  titleText->setText("");
}

void Header::setup(double pWidth, const std::string& pTitle) {
  back->setWidth(pWidth);
  closeBut->setX(pWidth - 50);
  closeBut->setY(50);
  // Leaves 24 on the left and 100 on the right for the close button, centred 50 from the edge; a
  // bar 400 wide gives a title field of 276.
  titleText->setWidth(std::max(0.0, pWidth - 124));
  titleText->setText(pTitle);
  fitTitle();
}

// A title too long for a narrow screen is set smaller, in the middle of the bar, rather than cut
// at the close button.
void Header::fitTitle() {
  // Starts again from full size, so a short title set after a long one is not left small. The text
  // is set again because a default format applies only to text set after it.
  auto format = titleText->defaultTextFormat();
  format->setSize(TITLE_SIZE);
  titleText->setDefaultTextFormat(format);
  titleText->setText(titleText->text());
  const double room = titleText->width() - 4;  // the field's own gutters
  double size = TITLE_SIZE;
  if (titleText->textWidth() > room) {
    // With 272 of room and a title 340 wide, the size becomes floor(40 * 272 / 340) = 32. The
    // field is then 44.8 high and placed at 47 - 22.4 = 24.6, centred above the darker edge.
    size = std::floor(TITLE_SIZE * room / titleText->textWidth());
    format->setSize(size);
    titleText->setDefaultTextFormat(format);
    titleText->setText(titleText->text());
  }
  titleText->setHeight(size * 1.4);
  titleText->setY((HEIGHT - 6) / 2 - size * 0.7);
}

void Header::onExitHandler(MouseEvent* e) {
  e->stopPropagation();
  if (closed) return;
  closed = true;
  // Keeps the header alive until the timer fires, even if it is removed meanwhile. onClose is read
  // only then, so a change made during the wait counts.
  runtime::Ref<Header> self(this);
  platform::app::setTimeout(runtime::fn([self] {
                              if (self->onClose) (*self->onClose)();
                            }),
                            100);
}

void Header::mouseDown(MouseEvent*) {
  closeBut->setScaleX(0.92);
  closeBut->setScaleY(0.92);
}

void Header::mouseUp(MouseEvent*) {
  closeBut->setScaleX(1);
  closeBut->setScaleY(1);
}

}  // namespace components
