#pragma once

#include <utility>
#include <vector>

#include "engine/display/Sprite.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient::props {

// Three little lightning bolts flashing again and again beside the swollen cheek, fanned out at
// different angles, until `stop`.
class Pain : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Pain();
  // Also stops the bolts' timelines and their pending restarts.
  void dispose() override;

  // One bolt in `holder`; its timeline starts at once.
  runtime::Ref<tween::TweenTimeline> creteZb(engine::display::Sprite& holder);
  void resset(const runtime::Ref<tween::TweenTimeline>& line);
  void stop();

  bool _stop = false;
  runtime::Ref<tween::TweenTimeline> timeline1, timeline2, timeline3;
  runtime::Ref<engine::display::Sprite> spr1, spr2, spr3;
  runtime::Ref<tween::TweenTimeline> timeline;

 private:
  runtime::Ref<engine::display::Sprite> holder(double rotation,
                                               runtime::Ref<tween::TweenTimeline>& line);
  void stopLines();
  runtime::Ref<runtime::Function> restartOf(const tween::TweenTimeline* line) const;

  // Each bolt timeline with the one function that restarts it, so a pending restart can be
  // cancelled.
  std::vector<std::pair<const tween::TweenTimeline*, runtime::Ref<runtime::Function>>> restarts_;
};

}  // namespace clinic::patient::props
