#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "bones/objects/Timeline.h"
#include "bones/objects/TransformTimeline.h"
#include "bones/utils/OrderedDictionary.h"

namespace bones::objects {

// One animation clip of an armature: its main frames (clip-level actions, events and sounds)
// and one timeline per bone.
class AnimationData : public Timeline {
 public:
  using Timelines = utils::OrderedDictionary<runtime::Ref<TransformTimeline>>;

  const Timelines& timelines() const { return timelines_; }
  double fadeInTime() const { return fadeTime_; }
  // NaN gives 0; other values, negative ones included, are kept.
  void setFadeInTime(double value);
  // The bone's timeline in this clip, or null.
  runtime::Ref<TransformTimeline> getTimeline(const std::string& timelineName) const;
  // Replaces an earlier timeline of that name; ArgumentError for null.
  void addTimeline(const runtime::Ref<TransformTimeline>& timeline,
                   const std::string& timelineName);
  void dispose() override;

  uint32_t frameRate = 0;
  std::string name;
  int32_t loop = 0;  // 0 repeats without end
  double tweenEasing = std::numeric_limits<double>::quiet_NaN();

 private:
  Timelines timelines_;
  double fadeTime_ = 0;
};

}  // namespace bones::objects
