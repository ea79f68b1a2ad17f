#include "bones/animation/Animation.h"

namespace bones::animation {

void Animation::setAnimationDataList(const AnimationDataList& value) {
  animationDataList_ = value;
  animationList_.clear();
  for (const auto& clip : value) animationList_.push_back(clip->name);
}

}  // namespace bones::animation
