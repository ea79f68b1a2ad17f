#pragma once

#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "tween/TweenTimeline.h"

namespace clinic::shell {

// A pair of clapping hands: each hand moves to its clap pose in `sp1` seconds and back in `sp2`,
// endlessly, until the pair is disposed.
class Hands : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Hands(const std::string& txName, double sp1, double sp2);
  // Stops both timelines.
  void dispose() override;

  runtime::Ref<engine::display::Image> backHand;
  runtime::Ref<engine::display::Image> frontHand;
  runtime::Ref<tween::TweenTimeline> timeline;
  runtime::Ref<tween::TweenTimeline> timeline2;

 private:
  struct Pose {
    double x, y, rotation;
  };
  runtime::Ref<engine::display::Image> hand(const std::string& texture, const Pose& rest);
  runtime::Ref<tween::TweenTimeline> clap(const runtime::Ref<engine::display::Image>& target,
                                          const Pose& rest, const Pose& clapPose, double sp1,
                                          double sp2);
};

}  // namespace clinic::shell
