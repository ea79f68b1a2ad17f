#pragma once

#include <string>
#include <vector>

#include "bones/objects/AnimationData.h"

namespace bones {
class Armature;
}

namespace bones::animation {

// The animation controller of an armature. For now it keeps the clips the factory hands it;
// playing them belongs to the armature runtime.
class Animation : public runtime::Object {
 public:
  explicit Animation(Armature* armature) : armature_(armature) {}

  using AnimationDataList = std::vector<runtime::Ref<objects::AnimationData>>;
  const AnimationDataList& animationDataList() const { return animationDataList_; }
  // Keeps the clips and rebuilds the list of their names.
  void setAnimationDataList(const AnimationDataList& value);
  const std::vector<std::string>& animationList() const { return animationList_; }
  void advanceTime(double) {}

 private:
  Armature* armature_;  // the owner, which outlives its controller
  AnimationDataList animationDataList_;
  std::vector<std::string> animationList_;
};

}  // namespace bones::animation
