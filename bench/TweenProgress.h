#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "TweenFloor.h"

namespace bench {

// Watches the targets of a timed tween loop, so that a loop whose frames moved nothing is told
// from a fast one. After each frame three targets must have gone on towards their end (x up):
// the first and the last made, which the engine walks first and last, and one more that changes
// from frame to frame; three reads a frame cost nothing beside thousands of tweens. After the last
// frame every target must sit exactly at its end.
class TweenProgress {
 public:
  // Where every target goes, from x 0, y 0 and alpha 1.
  static constexpr double kEndX = 100, kEndY = 200, kEndAlpha = 0;

  explicit TweenProgress(const std::vector<runtime::Ref<Mover>>& movers);

  // After each timed frame.
  void frameDone() {
    for (const Watched& w : watched_) {
      if (!(movers_[w.index]->x() > w.x)) stoodStill_ = true;
    }
    watch(next_ = (next_ + kStride) % movers_.size());
  }
  bool everyFrameMoved() const { return !stoodStill_; }
  bool allAtEnd() const;

 private:
  // Steps through every target, in an order far from the engine's walk.
  static constexpr size_t kStride = 7919;
  struct Watched {
    size_t index;
    double x;
  };

  void watch(size_t changing);

  const std::vector<runtime::Ref<Mover>>& movers_;
  std::array<Watched, 3> watched_{};
  size_t next_ = 0;
  bool stoodStill_ = false;
};

}  // namespace bench
