#include "clinic/patient/HandZoom.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(HandZoom, "clinic.patient::HandZoom", c.base<engine::display::Sprite>())

void HandZoom::initObject() {
  Sprite::initObject();
  create();
}

}  // namespace clinic::patient
