/*
 * Shows a stethoscope that rises when pressed, hides while its StethoscopeDrag tool is out and
 * regrows in place when the tool is let go. It has no shadow, so startSprite is all that the steps
 * animate.
 */
#include "clinic/tray/Stethoscope.h"

#include "clinic/items/StethoscopeDrag.h"
#include "clinic/tray/ItemClass.h"
#include "tween/BasicTween.h"
namespace clinic::tray {

using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Stethoscope, "clinic.items.stethoscope::Stethoscope", c.base<TableItem>())

Stethoscope::Stethoscope() {
  centerOnTouch = true;
  items_class = ItemClass::DIAGNOSTIKS;
}

void Stethoscope::makeGraphics() {
  startSprite = runtime::make<engine::display::Sprite>();
  addChild(startSprite.get());
  startSprite->addChild(picture("stetoskop/stetoskop_2").get());
  pivot(*startSprite, 0.5, 0.5);
  setY(40);
  auto tool = runtime::make<items::StethoscopeDrag>();
  tool->makeGraphics();
  adopt(tool, 0.7, std::nullopt);
  setTableWidht(290);
}

void Stethoscope::touchBegin() {
  dragItem->used = false;
  lift(startSprite, -40, 1.4);
}

void Stethoscope::touchEnd() {
  lift(startSprite, 0, 1);
}

void Stethoscope::setupDragItem() {
  showTool();
}

void Stethoscope::startDragState() {
  startSprite->setVisible(false);
  showParticle(0, 0);
}

void Stethoscope::stopDragState() {
  // Ends a press or release tween that would otherwise keep writing y and scale over the values
  // set here.
  tween::BasicTween::killTweensOf(startSprite);
  scale(*this, 0.5);
  startSprite->setVisible(true);
  scale(*startSprite, 0.1);
  // The sprite is back at its rest height at once, so only its scale needs a tween.
  startSprite->setY(0);
  grow(startSprite, 1, 0.3);
}

}  // namespace clinic::tray
