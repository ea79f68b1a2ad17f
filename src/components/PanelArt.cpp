/*
 * Draws the shared panel pieces as vector shapes and text fields; the factories return new objects
 * for the caller to place and add, while roundRect draws into a sprite the caller already has.
 */
#include "components/PanelArt.h"

#include "platform/display/TextFormat.h"

namespace components {

using platform::display::MovieClip;
using platform::display::Sprite;
using platform::display::TextField;
using runtime::make;
using runtime::Ref;

Ref<MovieClip> PanelArt::backdrop() {
  auto bad = make<MovieClip>();
  bad->graphics()->beginFill(0x10202C, 0.7);
  // Drawn from -50 to 50, so a change of width or height keeps the centre on the origin.
  bad->graphics()->drawRect(-50, -50, 100, 100);
  bad->graphics()->endFill();
  return bad;
}

void PanelArt::roundRect(Sprite& sprite, uint32_t color, double x, double y, double w, double h,
                         double radius) {
  // One fill per piece: overlapping pieces of one fill would cancel out.
  auto& g = *sprite.graphics();
  auto piece = [&](auto draw) {
    g.beginFill(color);
    draw();
    g.endFill();
  };
  // Two crossing bars leave the corners to the circles: with x 0, w 100 and radius 10 the first
  // bar runs from 10 to 90, and the circles centre on those two values. The radius must not exceed
  // half of w or h, or a bar's size turns negative.
  piece([&] { g.drawRect(x + radius, y, w - 2 * radius, h); });
  piece([&] { g.drawRect(x, y + radius, w, h - 2 * radius); });
  for (double cx : {x + radius, x + w - radius})
    for (double cy : {y + radius, y + h - radius}) piece([&] { g.drawCircle(cx, cy, radius); });
}

Ref<Sprite> PanelArt::closeButton(double radius) {
  auto button = make<Sprite>();
  auto& g = *button->graphics();
  g.beginFill(0xFFFFFF);
  g.drawCircle(0, 0, radius);
  g.endFill();
  g.beginFill(CLOSE);
  g.drawCircle(0, 0, radius * 0.85);
  g.endFill();
  double arm = radius * 0.4;
  // Set after the discs are filled, so they get no outline.
  g.lineStyle(radius * 0.18, 0xFFFFFF);
  g.moveTo(-arm, -arm);
  g.lineTo(arm, arm);
  g.moveTo(arm, -arm);
  g.lineTo(-arm, arm);
  return button;
}

Ref<TextField> PanelArt::label(double size, uint32_t color, double width, bool centred) {
  auto text = make<TextField>();
  text->setDefaultTextFormat(make<platform::display::TextFormat>(
      "_sans", size, color, true, runtime::null, runtime::null, runtime::null, runtime::null,
      centred ? "center" : "left"));
  text->setWidth(width);
  text->setHeight(size * 1.4);
  // A centred field 200 wide starts at -100.
  text->setX(centred ? -width / 2 : 0);
  text->setSelectable(false);
  text->setMouseEnabled(false);
  return text;
}

}  // namespace components
