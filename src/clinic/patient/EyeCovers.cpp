#include "clinic/patient/EyeCovers.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(EyeCovers, "clinic.patient::EyeCovers", c.base<engine::display::Sprite>())

}  // namespace clinic::patient
