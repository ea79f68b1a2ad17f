/*
 * Draws a 40 by 40 yellow square centred on the origin, with a line towards positive x that makes
 * rotation visible.
 */
#include "log/Area.h"

namespace logs {

Area::Area() {
  area = runtime::make<platform::display::MovieClip>();
  auto frame = runtime::make<platform::display::Sprite>();
  frame->graphics()->lineStyle(1, 0xFFFF00);
  frame->graphics()->drawRect(-20, -20, 40, 40);
  frame->graphics()->moveTo(0, 0);
  frame->graphics()->lineTo(20, 0);
  area->addChild(frame);
  addChild(area);
  title = runtime::make<Title>();
  // The title is a sibling of area, so transforming area leaves it unchanged.
  addChild(title);
}

RUNTIME_DEFINE_CLASS(Area, "logs::Area", c.base<platform::display::MovieClip>())

}  // namespace logs
