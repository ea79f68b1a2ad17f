/*
 * Assembles the tray's thermometer from a shadow and a body sprite, gives the base class a drag
 * tool to adopt, and mounts a text display on the body.
 */
#include "clinic/tray/Thermometer.h"

#include <numbers>

#include "clinic/items/ThermometerDrag.h"
#include "clinic/tray/ItemClass.h"

namespace clinic::tray {

RUNTIME_DEFINE_CLASS(Thermometer, "clinic.items.thermometer::Thermometer", c.base<StandingItem>())

Thermometer::Thermometer() {
  items_class = ItemClass::DIAGNOSTIKS;
}

void Thermometer::makeGraphics() {
  shadow = picture("thermometer/shadow", -30, 63);
  addChild(shadow.get());
  startSprite = runtime::make<engine::display::Sprite>();
  addChild(startSprite.get());
  startSprite->addChild(picture("thermometer/thermometer").get());
  pivot(*startSprite, 0.5, 0.9);
  startSprite->setY(60);
  setY(20);
  adopt(runtime::make<items::ThermometerDrag>(), 0.7, std::pair(-40.0, -10.0));
  setTableWidht(70);
  txt = runtime::make<engine::text::TextField>(100, 30, "00.0 'C", "LCD", 20, 0, false);
  scale(*txt, 0.6);
  // A child of the body sprite rather than of the item, so it moves, scales and hides with the
  // body. The rotation of minus pi/2 radians makes the text run vertically.
  startSprite->addChild(txt.get());
  txt->setRotation(-std::numbers::pi / 2);
  txt->setX(7);
  txt->setY(113);
  txt->setAlpha(0.8);
}

}  // namespace clinic::tray
