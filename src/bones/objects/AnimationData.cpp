/*
 * Keeps a clip's bone timelines by name along with its fade-in time, and disposes of the timelines
 * together with the clip.
 */
#include "bones/objects/AnimationData.h"

#include <cmath>

#include "runtime/core/Error.h"

namespace bones::objects {

void AnimationData::setFadeInTime(double value) {
  fadeTime_ = std::isnan(value) ? 0 : value;
}

runtime::Ref<TransformTimeline> AnimationData::getTimeline(const std::string& timelineName) const {
  return timelines_.get(timelineName);
}

void AnimationData::addTimeline(const runtime::Ref<TransformTimeline>& timeline,
                                const std::string& timelineName) {
  // Refusing null here lets dispose() call each stored timeline without a check.
  if (!timeline) runtime::raise<runtime::ArgumentError>("");
  timelines_.set(timelineName, timeline);
}

void AnimationData::dispose() {
  Timeline::dispose();
  for (const auto& [name, timeline] : timelines_.entries()) timeline->dispose();
  timelines_.clear();
}

}  // namespace bones::objects
