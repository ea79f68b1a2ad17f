#pragma once

#include <vector>

#include "bones/animation/IAnimatable.h"
#include "runtime/core/Object.h"

namespace bones::animation {

// Steps every added object once per call. Objects removed during a pass leave gaps that the
// next pass closes in place; objects added during a pass are first stepped in the next one.
class WorldClock : public runtime::Object, public IAnimatable {
 public:
  WorldClock();

  // The one clock all armatures share.
  static const runtime::Ref<WorldClock>& clock();
  // The shared clock is made anew at its next use, reading the timer then, as in a fresh process.
  static void resetClock();

  // The last timer reading, in seconds.
  double time() const { return time_; }
  double timeScale() const { return timeScale_; }
  // Negative and NaN give 0.
  void setTimeScale(double value);
  bool contains(const runtime::Ref<IAnimatable>& animatable) const;
  // The objects being stepped (tests watch it for leaks).
  size_t size() const {
    size_t n = 0;
    for (const auto& a : animatableList_) n += a ? 1 : 0;
    return n;
  }
  // Null and objects already present are ignored.
  void add(const runtime::Ref<IAnimatable>& animatable);
  void remove(const runtime::Ref<IAnimatable>& animatable);
  void clear();
  // A negative `passedTime` measures the time since the last measured step.
  void advanceTime(double passedTime) override;

 private:
  std::vector<runtime::Ref<IAnimatable>> animatableList_;
  double time_;
  double timeScale_ = 1;
};

}  // namespace bones::animation
