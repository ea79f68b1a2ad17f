/*
 * Holds an armature's bones, skins and clips, finds them by name and puts the bones in
 * parent-first order. Sorting works out each bone's depth through a cached name index, which is
 * dropped whenever the bone list changes. After dispose() the list accessors, and the look-ups and
 * additions that go through the same check, raise the null-reference error.
 */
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
  // The index holds plain pointers to bones that the list keeps alive, so it must go when the list
  // is emptied.
  boneIndex_.reset();
  disposed_ = true;
}

Ref<BoneData> ArmatureData::getBoneData(const std::string& boneName) const {
  return utils::findLastByName(boneDataList(), boneName);
}

Ref<SkinData> ArmatureData::getSkinData(const std::string& skinName) const {
  if (!skinName.empty()) return utils::findLastByName(skinDataList(), skinName);
  // Only an empty name reaches this point, so an unknown skin name does not fall back to the
  // default skin.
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
  boneIndex_.reset();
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

const ArmatureData::BoneIndex& ArmatureData::boneIndex() const {
  if (boneIndex_) return *boneIndex_;
  BoneIndex& index = boneIndex_.emplace();
  // A later bone overwrites an earlier one of the same name, which keeps the index in step with
  // the last-match search in getBoneData().
  for (const Ref<BoneData>& bone : boneDataList()) index[bone->name] = bone.get();
  return index;
}

size_t ArmatureData::levelOf(const BoneData& bone, const BoneIndex& bones, Levels& known) const {
  // Up the parent chain to a bone of known level, then the levels down the path walked.
  std::vector<const BoneData*> path;
  const BoneData* cursor = &bone;
  size_t level = 0;
  for (;;) {
    if (auto k = known.find(cursor); k != known.end()) {
      level = k->second;
      break;
    }
    // Parent names that loop would walk forever: such data is refused.
    if (path.size() >= boneDataList_.size())
      runtime::raise<runtime::ArgumentError>("Bone parents form a cycle: " + bone.name);
    if (cursor->parent.empty()) {
      level = known[cursor] = 0;
      break;
    }
    auto parent = bones.find(cursor->parent);
    // A parent name that matches no bone still counts as one link, so this bone sorts after the
    // true roots.
    if (parent == bones.end()) {
      level = known[cursor] = 1;
      break;
    }
    // The bone that ends the walk is never pushed, so a chain without a loop stays shorter than
    // the bone list; the length check above relies on this.
    path.push_back(cursor);
    cursor = parent->second;
  }
  // Runs from the topmost walked bone down. For hand under arm under root, the walk stops at root
  // with level 0, then arm gets 1 and hand gets 2.
  for (auto it = path.rbegin(); it != path.rend(); ++it) level = known[*it] = level + 1;
  return level;
}

void ArmatureData::sortBoneDataList() {
  checkAlive();
  const BoneIndex& bones = boneIndex();
  Levels known;
  std::vector<std::pair<size_t, Ref<BoneData>>> levels;
  levels.reserve(boneDataList_.size());
  // All levels are computed before the list is touched, so a cycle error leaves the old order in
  // place.
  for (const Ref<BoneData>& bone : boneDataList_)
    levels.emplace_back(levelOf(*bone, bones, known), bone);
  // Stability keeps bones of equal depth in their earlier relative order.
  std::stable_sort(levels.begin(), levels.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < levels.size(); ++i) boneDataList_[i] = levels[i].second;
  // Of bones sharing a name, another may now come last.
  boneIndex_.reset();
}

}  // namespace bones::objects
