/*
 * Registers ITooth with the runtime class system as an interface.
 */
#include "clinic/patient/props/ITooth.h"

namespace clinic::patient::props {

RUNTIME_DEFINE_CLASS(ITooth, "clinic.patient.props::ITooth", c.interface())

}  // namespace clinic::patient::props
