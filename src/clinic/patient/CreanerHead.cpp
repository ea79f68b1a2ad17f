/*
 * Shows one picture and turns it by the time passed.
 */
#include "clinic/patient/CreanerHead.h"

#include "clinic/patient/Pictures.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(CreanerHead, "clinic.patient::CreanerHead",
                     c.base<engine::display::Sprite>().implements<engine::animation::IAnimatable>())

CreanerHead::CreanerHead() {
  head = Pictures::image("cleaner/cleaner_head");
  // Half the width serves both axes, which centres a square picture.
  head->setPivotY(head->width() / 2);
  head->setPivotX(head->width() / 2);
  addChild(head.get());
}

void CreanerHead::advanceTime(double time) {
  // A step of 0.05 adds 0.6, whatever the frame rate.
  head->setRotation(head->rotation() + time * 12);
}

}  // namespace clinic::patient
