/*
 * Draws its marker once, in the constructor, as a child shape centred on (0, 0), so moving the
 * clip moves the mark's centre.
 */
#include "log/Pivot.h"

#include "platform/display/Shape.h"

namespace logs {

Pivot::Pivot() {
  auto mark = runtime::make<platform::display::Shape>();
  auto& g = *mark->graphics();
  g.lineStyle(1, 0xFF00FF);
  g.drawCircle(0, 0, 5);
  g.moveTo(-8, 0);
  g.lineTo(8, 0);
  g.moveTo(0, -8);
  g.lineTo(0, 8);
  addChild(mark);
}

RUNTIME_DEFINE_CLASS(Pivot, "logs::Pivot", c.base<platform::display::MovieClip>())

}  // namespace logs
