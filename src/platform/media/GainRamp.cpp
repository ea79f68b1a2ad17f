/*
 * Starts gain glides: a new target restarts the full ramp from the gain reached so far.
 */
#include "platform/media/GainRamp.h"

namespace platform::media {

void GainRamp::reset(float value) {
  current_ = target_ = value;
  left_ = 0;
}

void GainRamp::setTarget(float value) {
  if (value == target_) return;
  target_ = value;
  step_ = (target_ - current_) / kFrames;
  left_ = kFrames;
}

}  // namespace platform::media
