/*
 * Supplies the pictures, tool and category of a bottle; StandingItem does the press and drag steps
 * with them.
 */
#include "clinic/tray/Seawater.h"

#include "clinic/items/SeawaterDrag.h"
#include "clinic/tray/ItemClass.h"

namespace clinic::tray {

RUNTIME_DEFINE_CLASS(Seawater, "clinic.items.seawater::Seawater", c.base<StandingItem>())

Seawater::Seawater() {
  items_class = ItemClass::MEDICNE;
}

void Seawater::makeGraphics() {
  shadow = picture("seawater/shadow", -60, 75);
  addChild(shadow.get());
  startSprite = runtime::make<engine::display::Sprite>();
  addChild(startSprite.get());
  startSprite->addChild(picture("seawater/seawater_top", 0, 23).get());
  startSprite->addChild(picture("seawater/seawater_bottle", 0, 103).get());
  startSprite->setPivotX(35);
  startSprite->setPivotY(0.9 * startSprite->height());
  // StandingItem returns the sprite to y 60 after a press and after a drag, so this rest height
  // has to match the one there.
  startSprite->setY(60);
  setY(20);
  adopt(runtime::make<items::SeawaterDrag>(), 0.7, std::pair(0.0, -120.0));
  setTableWidht(70);
}

}  // namespace clinic::tray
