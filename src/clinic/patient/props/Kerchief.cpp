/*
 * Lets a centred picture be dragged through DragOff and, on release, sends it falling, with remove
 * as the end of the fall. All kerchiefs share one drag state, which holds a reference to the one
 * being dragged, so both release and dispose have to empty it.
 */
#include "clinic/patient/props/Kerchief.h"

#include "clinic/patient/Pictures.h"
#include "clinic/scene/Scene.h"
#include "clinic/table/DentistTable.h"
#include "engine/events/TouchPhase.h"
#include "tween/BasicTween.h"

namespace clinic::patient::props {

using engine::events::TouchEvent;
using engine::events::TouchPhase;

RUNTIME_DEFINE_CLASS(Kerchief, "clinic.patient.props::Kerchief", c.base<engine::display::Sprite>())

DragOff::State& Kerchief::drag() {
  static DragOff::State state;
  return state;
}

Kerchief::Kerchief() {
  auto picture = Pictures::image("skarele");
  picture->setX(-picture->width() / 2);
  picture->setY(-picture->height() / 2);
  addChild(picture.get());
  addEventListener(TouchEvent::TOUCH, runtime::method(this, &Kerchief::onTouch));
}

void Kerchief::onTouch(TouchEvent* event) {
  const std::string phase = DragOff::onTouch(drag(), *event);
  if (phase == TouchPhase::BEGAN) {
    isTaken = true;
  } else if (phase == TouchPhase::ENDED) {
    // One drag is allowed; a falling kerchief cannot be caught.
    removeEventListener(TouchEvent::TOUCH, runtime::method(this, &Kerchief::onTouch));
    // Outside the dentist case there is no table to ask.
    if (auto* table = scene::Scene::dentistTable.get()) table->checkState1();
    // The local reference keeps the kerchief alive once the shared state has let go of it.
    runtime::Ref<engine::display::DisplayObject> fallen = std::move(drag().dragObject);
    DragOff::fall(fallen, runtime::method(this, &Kerchief::remove));
  }
}

void Kerchief::remove() {
  removeFromParent();
  dispose();
}

void Kerchief::dispose() {
  tween::BasicTween::killTweensOf(runtime::Ref<Kerchief>(this));
  // Otherwise the shared state would keep a disposed kerchief as its drag object.
  if (drag().dragObject.get() == this) drag().dragObject.reset();
  Sprite::dispose();
}

}  // namespace clinic::patient::props
