/*
 * Rests a steaming cup on the tray and lends out a CupDrag in its place. A press raises the cup,
 * fades its shadow and stops the steam, and a release reverses all three. During a drag the cup is
 * hidden, until stopDragState pops it back.
 */
#include "clinic/tray/Cup.h"

#include "clinic/items/CupDrag.h"
#include "clinic/particles/SmokeParticle.h"
#include "clinic/tray/ItemClass.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
namespace clinic::tray {

using runtime::Ref;
using runtime::vars;

RUNTIME_DEFINE_CLASS(Cup, "clinic.items.cup::Cup", c.base<TableItem>())

Cup::Cup(engine::display::DisplayObjectContainer* tablo) : tablo(tablo) {
  items_class = ItemClass::PROPHYLACTIC;
}

void Cup::makeGraphics() {
  shadow = picture("cup/shadow", -30, -18);
  addChild(shadow.get());
  startSprite = runtime::make<engine::display::Sprite>();
  addChild(startSprite.get());
  startSprite->addChild(picture("cup/back", -1, -18).get());
  startSprite->addChild(picture("cup/tea", 14, 10).get());
  startSprite->addChild(picture("cup/cup").get());
  // With the pivot at 0.8 of the height, a point near the cup's base stays put while the cup
  // scales.
  pivot(*startSprite, 0.5, 0.8);
  setY(50);
  adopt(runtime::make<items::CupDrag>(), 0.7, std::pair(-40.0, -70.0));
  setTableWidht(100);
  prt = runtime::make<tools::display::ParticleSystem>(particles::SmokeParticle::staticClassInfo(),
                                                      0.7);
  addChild(prt.get());
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(prt);
  prt->start();
  prt->setY(-110);
}

void Cup::touchBegin() {
  dragItem->used = false;
  lift(startSprite, -40, 1.4);
  fade(shadow, 0);
  prt->stop();
  pressSound("picup_cup");
}

void Cup::touchEnd() {
  lift(startSprite, 0, 1);
  fade(shadow, 1);
  prt->start();
}

void Cup::setupDragItem() {
  showTool();
}

void Cup::startDragState() {
  startSprite->setVisible(false);
  showParticle(0, 0);
  prt->stop();
}

void Cup::stopDragState() {
  prt->start();
  scale(*this, 0.5);
  startSprite->setVisible(true);
  // The cup restarts at a tenth of its size and 20 below its rest height, then grows up into place
  // over 0.3.
  scale(*startSprite, 0.1);
  startSprite->setY(20);
  tween(startSprite, 0.3, vars({{"scaleX", 1}, {"scaleY", 1}, {"y", 0}, {"x", 0}}));
  fade(shadow, 1, 0.2);
}

void Cup::dispose() {
  // The emitter leaves the juggler before the base class disposes the sprite. prt is null if
  // makeGraphics never ran.
  if (prt) {
    if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(prt.get());
    prt->stop();
  }
  TableItem::dispose();
}

}  // namespace clinic::tray
