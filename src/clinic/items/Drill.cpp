/*
 * Gives a drill two tube pictures and shows one at a time: pickUpDrill switches to the hanging
 * tube and arrived to the coiled one. addTubes must run first, with dragSprite already made,
 * because the other two use the tubes unchecked.
 */
#include "clinic/items/Drill.h"

#include "clinic/patient/Pictures.h"
#include "clinic/shell/setParams.h"

namespace clinic::items {

using patient::Pictures;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Drill, "clinic.items::Drill", c.base<Cleaner>())

void Drill::addTubes(double x, double y, double rotation) {
  tube = Pictures::image("cleaner/claenerTube");
  dragSprite->addChild(tube.get());
  shell::setParams(
      *tube, *vars({{"x", x}, {"y", y}, {"rotation", rotation}, {"scaleX", 1}, {"scaleY", 1.4}}));
  tube->setVisible(false);
  tube2 = Pictures::image("cleaner/claenerTube2");
  dragSprite->addChild(tube2.get());
  shell::setParams(*tube2, *vars({{"x", -63}, {"y", 250.22}, {"rotation", -0.2}}));
  // The tubes are children of dragSprite, so they turn with it about this pivot.
  dragSprite->setPivotX(47);
  dragSprite->setPivotY(170);
  dragSprite->setRotation(-1.23);
}

void Drill::pickUpDrill(const platform::geom::Point& touchPoint, const Grab& grab) {
  pickUp(touchPoint, grab);
  tube->setVisible(true);
  tube2->setVisible(false);
}

void Drill::arrived() {
  tube2->setVisible(true);
  tube->setVisible(false);
}

}  // namespace clinic::items
