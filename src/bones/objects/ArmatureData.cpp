#include "bones/objects/ArmatureData.h"

#include <algorithm>
#include <utility>

#include "bones/utils/ListUtil.h"

namespace bones::objects {

using runtime::Ref;

void ArmatureData::checkAlive() const {
  if (disposed_) runtime::throwNullReference();
}

const std::vector<Ref<BoneData>>& ArmatureData::boneDataList() const {
  checkAlive();
  return boneDataList_;
}

const std::vector<Ref<SkinData>>& ArmatureData::skinDataList() const {
  checkAlive();
  return skinDataList_;
}

const std::vector<Ref<AnimationData>>& ArmatureData::animationDataList() const {
  checkAlive();
  return animationDataList_;
}

void ArmatureData::dispose() {
  if (disposed_) return;
  utils::disposeFromEnd(boneDataList_);
  utils::disposeFromEnd(skinDataList_);
  utils::disposeFromEnd(animationDataList_);
  disposed_ = true;
}

Ref<BoneData> ArmatureData::getBoneData(const std::string& boneName) const {
  return utils::findLastByName(boneDataList(), boneName);
}

Ref<SkinData> ArmatureData::getSkinData(const std::string& skinName) const {
  if (!skinName.empty()) return utils::findLastByName(skinDataList(), skinName);
  if (skinDataList().empty())
    runtime::raise<runtime::RangeError>("The index 0 is out of range 0.", 1125);
  return skinDataList_.front();
}

Ref<AnimationData> ArmatureData::getAnimationData(const std::string& animationName) const {
  return utils::findLastByName(animationDataList(), animationName);
}

void ArmatureData::addBoneData(const Ref<BoneData>& boneData) {
  checkAlive();
  utils::appendUnique(boneDataList_, boneData);
}

void ArmatureData::addSkinData(const Ref<SkinData>& skinData) {
  checkAlive();
  utils::appendUnique(skinDataList_, skinData);
}

void ArmatureData::addAnimationData(const Ref<AnimationData>& animationData) {
  checkAlive();
  if (!animationData) runtime::raise<runtime::ArgumentError>("");
  if (!utils::contains(animationDataList_, animationData))
    animationDataList_.push_back(animationData);
}

size_t ArmatureData::levelOf(const BoneData& bone) const {
  size_t level = 0;
  const BoneData* cursor = &bone;
  while (cursor && !cursor->parent.empty()) {
    // Parent names that loop would walk forever: such data is refused.
    if (++level > boneDataList_.size())
      runtime::raise<runtime::ArgumentError>("Bone parents form a cycle: " + bone.name);
    cursor = getBoneData(cursor->parent).get();
  }
  return level;
}

void ArmatureData::sortBoneDataList() {
  checkAlive();
  std::vector<std::pair<size_t, Ref<BoneData>>> levels;
  levels.reserve(boneDataList_.size());
  for (const Ref<BoneData>& bone : boneDataList_) levels.emplace_back(levelOf(*bone), bone);
  std::stable_sort(levels.begin(), levels.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < levels.size(); ++i) boneDataList_[i] = levels[i].second;
}

}  // namespace bones::objects
