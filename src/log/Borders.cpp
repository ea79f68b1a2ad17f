/*
 * Draws a 100-unit cyan square, so setting a size scales it.
 */
#include "log/Borders.h"

namespace logs {

Borders::Borders() {
  graphics()->lineStyle(1, 0x00FFFF);
  graphics()->drawRect(0, 0, 100, 100);
}

RUNTIME_DEFINE_CLASS(Borders, "logs::Borders", c.base<platform::display::Sprite>())

}  // namespace logs
