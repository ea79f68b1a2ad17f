/*
 * Shows one picture and passes its touches to TableDrag, with a drag state shared by every stick,
 * until the drag ends.
 */
#include "clinic/patient/Stick.h"

#include "clinic/patient/Pictures.h"
#include "engine/events/TouchPhase.h"

namespace clinic::patient {

using engine::events::TouchEvent;

RUNTIME_DEFINE_CLASS(Stick, "clinic.patient::Stick", c.base<engine::display::Sprite>())

TableDrag::State& Stick::drag() {
  static TableDrag::State state;
  return state;
}

Stick::Stick() {
  auto picture = Pictures::image("stick");
  // Centres the picture on the sprite's origin, the point about which the lift scales it.
  picture->setX(-picture->width() / 2);
  picture->setY(-picture->height() / 2);
  addChild(picture.get());
  addEventListener(TouchEvent::TOUCH, runtime::method(this, &Stick::onTouch));
}

void Stick::onTouch(TouchEvent* event) {
  if (TableDrag::onTouch(drag(), *event, TableDrag::Growth::FromPatient) ==
      engine::events::TouchPhase::ENDED) {
    // A stick thrown into the bin must not be picked up again.
    removeEventListener(TouchEvent::TOUCH, runtime::method(this, &Stick::onTouch));
  }
}

void Stick::remove() {
  removeFromParent(true);
}

}  // namespace clinic::patient
