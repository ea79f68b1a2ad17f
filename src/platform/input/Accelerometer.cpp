/*
 * Registers the accelerometer class with the runtime as an EventDispatcher.
 */
#include "platform/input/Accelerometer.h"

namespace platform::input {

RUNTIME_DEFINE_CLASS(Accelerometer, "platform.input::Accelerometer",
                     c.base<events::EventDispatcher>().factory<>())

}  // namespace platform::input
