/*
 * Shows a box on the tray with one napkin picture that stays hidden until a press. The press
 * slides the napkin out, a release fades it, and a hand-out hides it at once as the NapkinDarg
 * tool takes over.
 */
#include "clinic/tray/Napkin.h"

#include "clinic/items/NapkinDarg.h"
#include "clinic/tray/ItemClass.h"
namespace clinic::tray {

using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Napkin, "clinic.items.napkin::Napkin", c.base<TableItem>())

Napkin::Napkin() {
  items_class = ItemClass::MEDICNE;
}

void Napkin::makeGraphics() {
  startSprite = runtime::make<engine::display::Sprite>();
  addChild(startSprite.get());
  startSprite->addChild(picture("napkin/napkin_box").get());
  pivot(*startSprite, 0.5, 0.5);
  napkin = picture("napkin/napkin");
  pivot(*napkin, 0.7, 0.7);
  napkin->setX(40);
  napkin->setY(5);
  napkin->setVisible(false);
  addChild(napkin.get());
  setY(40);
  adopt(runtime::make<items::NapkinDarg>(), 0.84, std::nullopt);
  setTableWidht(180);
}

void Napkin::touchBegin() {
  dragItem->used = false;
  napkin->setVisible(true);
  scale(*napkin, 0.1);
  napkin->setAlpha(1);
  napkin->setX(20);
  // The napkin moves from x 20 to 40 while growing from 0.1 to 0.84, the same scale the tool is
  // adopted with.
  tween(napkin, 0.2, vars({{"x", 40}, {"y", 5}, {"scaleX", 0.84}, {"scaleY", 0.84}}));
  pressSound("paimti servetele mix2");
}

void Napkin::touchEnd() {
  lift(startSprite, 0, 1);
  // The picture stays visible at alpha 0 after this, which is why touchBegin sets alpha back to 1.
  fade(napkin, 0);
}

void Napkin::setupDragItem() {
  dragItem->dragOfset = runtime::make<platform::geom::Point>(0, -30);
  showTool();
}

void Napkin::startDragState() {
  napkin->setVisible(false);
  showParticle(0, 0);
}

void Napkin::stopDragState() {
  scale(*this, 0.5);
  startSprite->setVisible(true);
  startSprite->setY(0);
}

}  // namespace clinic::tray
