#pragma once

#include <cstdint>

namespace platform::media {

// A gain that glides to a new value over a fixed number of frames instead of jumping, so a
// change of volume, pan or mute never clicks. The glide length does not depend on the buffer
// size, so the device and the silent sink produce the same samples.
class GainRamp {
 public:
  static constexpr uint32_t kFrames = 256;  // about 6 ms at 44.1 kHz

  explicit GainRamp(float value = 1) : current_(value), target_(value) {}

  // Jumps at once; for a voice that has not sounded yet.
  void reset(float value);
  void setTarget(float value);
  float target() const { return target_; }
  // The gain for the next frame.
  float next() {
    if (left_ == 0) return current_;
    current_ = --left_ == 0 ? target_ : current_ + step_;
    return current_;
  }

 private:
  float current_;
  float target_;
  float step_ = 0;
  uint32_t left_ = 0;
};

}  // namespace platform::media
