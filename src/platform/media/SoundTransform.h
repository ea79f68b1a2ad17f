#pragma once

#include "platform/media/Mixer.h"
#include "runtime/core/ClassInfo.h"

namespace platform::media {

// Volume (0 silent, 1 full; louder is allowed) and pan (-1 left, 0 centre, 1 right) of a sound.
// Channels and the mixer copy a transform when it is assigned, so changing one afterwards has no
// effect until it is assigned again.
class SoundTransform : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit SoundTransform(double volume = 1, double pan = 0) : volume_(volume), pan_(pan) {}

  double volume() const { return volume_; }
  void setVolume(double v) { volume_ = v; }
  double pan() const { return pan_; }
  void setPan(double p) { pan_ = p; }

  runtime::Ref<SoundTransform> copy() const { return runtime::make<SoundTransform>(volume_, pan_); }
  // Per-side gains: pan attenuates the far side linearly. A volume that is not a positive
  // finite number is silence, a pan outside -1..1 counts as its nearest end.
  Mixer::Gain gain() const;

 private:
  double volume_;
  double pan_;
};

}  // namespace platform::media
