/*
 * Derives a panel's scale from the screen's pixel size and physical diagonal, then places the
 * panel and sizes its backdrop to match.
 */
#include "components/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Capabilities.h"
#include "platform/display/Stage.h"

namespace components {

double ScreenFit::scale(double width, double height, double dpi) {
  double diagonal = std::hypot(width / dpi, height / dpi);
  // 1920 × 1080 at 480 dpi is 4 by 2.25 inches, a diagonal of about 4.6, so the scale is 1920 /
  // 960 * 1.5 = 3. Exactly 5 inches takes 1.3 and exactly 9 takes 1.0.
  double factor = diagonal < 5 ? 1.5 : diagonal < 9 ? 1.3 : 1.0;
  return std::max(width, height) / DESIGN_LONG_SIDE * factor;
}

void ScreenFit::center(platform::display::Sprite& panel,
                       platform::display::DisplayObject& backdrop) {
  platform::display::Stage* stage = panel.stage();
  if (!stage) return;
  double w = stage->fullScreenWidth(), h = stage->fullScreenHeight();
  panel.setX(w / 2);
  panel.setY(h / 2);
  double s = scale(w, h, platform::app::Capabilities::screenDPI());
  panel.setScaleX(s);
  panel.setScaleY(s);
  // The backdrop inherits the panel's scale, so it is divided out first: 1920 / 3 = 640 units
  // cover 1920 pixels.
  backdrop.setWidth(w / s);
  backdrop.setHeight(h / s);
}

}  // namespace components
