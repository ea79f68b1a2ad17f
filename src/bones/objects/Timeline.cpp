/*
 * Stores frames and sanitises the timing values that the parser passes in. NaN fails every
 * comparison, so an absent length or scale falls to the default branch.
 */
#include "bones/objects/Timeline.h"

#include <algorithm>

#include "runtime/core/Error.h"

namespace bones::objects {

void Timeline::setDuration(double value) {
  duration_ = value >= 0 ? value : 0;
}

void Timeline::setScale(double value) {
  scale_ = value >= 0 ? value : 1;
}

void Timeline::dispose() {
  for (auto it = frameList_.rbegin(); it != frameList_.rend(); ++it) (*it)->dispose();
  frameList_.clear();
}

void Timeline::addFrame(const runtime::Ref<Frame>& frame) {
  // The search compares references, so two separate frames with equal contents are both accepted.
  if (!frame || std::find(frameList_.begin(), frameList_.end(), frame) != frameList_.end())
    runtime::raise<runtime::ArgumentError>("");
  frameList_.push_back(frame);
}

}  // namespace bones::objects
