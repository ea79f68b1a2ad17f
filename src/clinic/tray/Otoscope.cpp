/*
 * Shows an otoscope that rises off its shadow when pressed, hides while its OtoscopeDrag is out,
 * and rises back from below afterwards.
 */
#include "clinic/tray/Otoscope.h"

#include "clinic/items/OtoscopeDrag.h"
#include "clinic/tray/ItemClass.h"
namespace clinic::tray {

using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Otoscope, "clinic.items.otoscope::Otoscope", c.base<TableItem>())

Otoscope::Otoscope() {
  centerOnTouch = true;
  items_class = ItemClass::DIAGNOSTIKS;
}

void Otoscope::makeGraphics() {
  startSprite = runtime::make<engine::display::Sprite>();
  addChild(startSprite.get());
  startSprite->addChild(picture("otoscope/otoscope_table").get());
  pivot(*startSprite, 0.5, 0.5);
  setY(0);
  auto tool = runtime::make<items::OtoscopeDrag>();
  tool->makeGraphics();
  adopt(tool, std::nullopt, std::pair(0.0, -40.0));
  tool->used = true;
  setTableWidht(150);
  // Placed from the pivot, so this has to follow the pivot call. The shadow's left edge lines up
  // with the picture's, and its top sits 14 above the picture's bottom: a 100 by 200 picture has
  // pivot (50, 100), which puts the shadow at (-50, 86).
  shadow = picture("otoscope/shadow", -startSprite->pivotX(), startSprite->pivotY() - 14);
  addChild(shadow.get());
}

void Otoscope::touchBegin() {
  lift(startSprite, -40, 1.4);
  fade(shadow, 0);
  pressSound("picup_cup");
}

void Otoscope::touchEnd() {
  fade(shadow, 1);
  lift(startSprite, 0, 1);
}

void Otoscope::setupDragItem() {
  showTool();
}

void Otoscope::startDragState() {
  startSprite->setVisible(false);
  showParticle(0, 0);
}

void Otoscope::stopDragState() {
  shadow->setVisible(true);
  scale(*this, 0.5);
  startSprite->setVisible(true);
  scale(*startSprite, 0.1);
  startSprite->setY(100);
  fade(shadow, 1, 0.3);
  lift(startSprite, 0, 1, 0.3);
}

}  // namespace clinic::tray
