/*
 * Builds an ear from one picture; the scale mirrors that picture, not the sprite itself.
 */
#include "clinic/patient/Ear.h"

#include "clinic/patient/Pictures.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(Ear, "clinic.patient::Ear", c.base<engine::display::Sprite>())

Ear::Ear(int scale) {
  auto picture = Pictures::image("ausis");
  addChild(picture.get());
  picture->setScaleX(scale);
}

}  // namespace clinic::patient
