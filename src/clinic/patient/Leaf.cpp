/*
 * Lets the child take a leaf off by touch and carry it away through TableDrag. The start of the
 * touch marks the leaf removed and either moves the case on or asks the table for a reaction; its
 * end takes the listener off. All leaves share one drag state.
 */
#include "clinic/patient/Leaf.h"

#include <iterator>
#include <string>

#include "clinic/patient/Child.h"
#include "clinic/patient/Pictures.h"
#include "clinic/scene/Scene.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/table/SplinterTable.h"
#include "engine/events/TouchPhase.h"

namespace clinic::patient {

using engine::events::TouchEvent;
using engine::events::TouchPhase;

RUNTIME_DEFINE_CLASS(Leaf, "clinic.patient::Leaf",
                     c.base<engine::display::Sprite>().variable("removed", &Leaf::removed))

TableDrag::State& Leaf::drag() {
  static TableDrag::State state;
  return state;
}

Leaf::Leaf(int id) : id(id) {
  auto picture = Pictures::image("lapai/leaf" + std::to_string(id));
  // Centring the picture on the leaf's origin makes the leaf turn and scale about its middle: a
  // picture 80 wide gets x -40.
  picture->setX(-picture->width() / 2);
  picture->setY(-picture->height() / 2);
  addChild(picture.get());
  addEventListener(TouchEvent::TOUCH, runtime::method(this, &Leaf::onTouch));
}

void Leaf::onTouch(TouchEvent* event) {
  const std::string phase = TableDrag::onTouch(drag(), *event, TableDrag::Growth::FromTable);
  if (phase == TouchPhase::BEGAN) {
    taken();
  } else if (phase == TouchPhase::ENDED) {
    removeEventListener(TouchEvent::TOUCH, runtime::method(this, &Leaf::onTouch));
  }
}

// A touch is enough to take a leaf off; the last prop out moves the case on without a reaction.
void Leaf::taken() {
  scene::Scene::child->stopHeadMove();
  // Set before checkSplinters, so this leaf already counts as out.
  removed = true;
  if (scene::ToolsBehavior::checkSplinters()) return;
  table::SplinterTable::current().react(kReactions, 1.2);
}

void Leaf::remove() {
  removeFromParent(true);
}

}  // namespace clinic::patient
