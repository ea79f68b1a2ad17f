/*
 * Lets a finger lift the bandage picture off and drop it into the mushroom table's bin. The touch
 * listener sits on the inner `bandage` sprite, which is what moves, while this outer sprite is
 * what gets handed over to the table. `onTouch` calls `pickUp` on the press, follows the finger
 * while `moveState` is 1, and passes the inner sprite to the bin on release.
 */
#include "clinic/patient/Bandage.h"

#include "clinic/scene/Scene.h"
#include "clinic/shell/Game.h"
#include "clinic/table/MushromTable.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchPhase.h"
#include "tools/utils/DisplayObjectUtil.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::patient {

using engine::events::TouchPhase;
using platform::geom::Point;
using runtime::Ref;
using runtime::vars;
using scene::Scene;

RUNTIME_DEFINE_CLASS(Bandage, "clinic.patient::Bandage", c.base<engine::display::Sprite>())

Bandage::Bandage() {
  createSplinter();
  createActions();
  onRemove = runtime::make<signals::Signal>();
}

void Bandage::createSplinter() {
  img = runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("bandage"));
  img->setPivotX(img->width() / 2);
  img->setPivotY(img->height() / 2);
  img->setX(-20);
  img->setY(4);
  bandage = runtime::make<engine::display::Sprite>();
  bandage->addChild(img.get());
  addChild(bandage.get());
}

void Bandage::createActions() {
  bandage->addEventListener(engine::events::TouchEvent::TOUCH,
                            runtime::method(this, &Bandage::onTouch));
}

void Bandage::onTouch(engine::events::TouchEvent* e) {
  dragObject = dynamic_cast<engine::display::DisplayObject*>(e->currentTarget());
  if (!dragObject) return;
  engine::events::Touch* touch = e->getTouch(dragObject);
  if (!touch) return;
  // Taken in the parent's coordinates, the same space as the sprite's x and y, so the two can be
  // subtracted directly.
  Ref<Point> p = touch->getLocation(dragObject->parent());
  if (touch->phase() == TouchPhase::BEGAN) {
    pickUp(*p);
  } else if (touch->phase() == TouchPhase::MOVED && moveState == 1) {
    dragObject->setX(p->x - localPos->x);
    dragObject->setY(p->y - localPos->y);
  } else if (touch->phase() == TouchPhase::ENDED) {
    // This branch does not look at `moveState`, so a tap without any movement also ends in the
    // bin. The listener goes first, so the sprite cannot be grabbed again.
    moveState = 0;
    dragObject->removeEventListener(engine::events::TouchEvent::TOUCH,
                                    runtime::method(this, &Bandage::onTouch));
    Scene::mushroomTable->bin->putInside(dragObject);
  }
}

void Bandage::pickUp(const Point& p) {
  moveState = 1;
  // Keeps the grabbed spot under the finger: pressed at (30, 10) with the sprite at (0, 0), a move
  // to (50, 25) puts the sprite at (20, 15).
  localPos = runtime::make<Point>(p.x - dragObject->x(), p.y - dragObject->y());
  dragObject->parent()->addChild(dragObject);
  tween::BasicTween::to(
      Ref<engine::display::DisplayObject>(dragObject), 0.3,
      vars({{"scaleX", 1.2}, {"scaleY", 1.2}, {"ease", tween::easing::Back::easeOut()}}));
  onRemove->dispatch();
  removed = true;
  img->setTexture(shell::Game::assets()->getTexture("bandage2"));
  tools::utils::DisplayObjectUtil::changeParent(*this, *Scene::mushroomTable);
  Scene::mushroomTable->bin->prepare();
}

void Bandage::remove() {
  removeFromParent();
  dispose();
}

}  // namespace clinic::patient
