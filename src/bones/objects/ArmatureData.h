#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bones/objects/AnimationData.h"
#include "bones/objects/BoneData.h"
#include "bones/objects/SkinData.h"

namespace bones::objects {

// An armature of the skeleton data: bones (parents first once sorted), skins (the first is the
// default) and animation clips.
class ArmatureData : public runtime::Object {
 public:
  const std::vector<runtime::Ref<BoneData>>& boneDataList() const;
  const std::vector<runtime::Ref<SkinData>>& skinDataList() const;
  const std::vector<runtime::Ref<AnimationData>>& animationDataList() const;
  void dispose();
  runtime::Ref<BoneData> getBoneData(const std::string& boneName) const;
  // An empty name gives the first skin (RangeError when there is none).
  runtime::Ref<SkinData> getSkinData(const std::string& skinName) const;
  runtime::Ref<AnimationData> getAnimationData(const std::string& animationName) const;
  void addBoneData(const runtime::Ref<BoneData>& boneData);
  void addSkinData(const runtime::Ref<SkinData>& skinData);
  // A clip already present is ignored.
  void addAnimationData(const runtime::Ref<AnimationData>& animationData);
  // Orders the bones so that every bone comes after its ancestors.
  void sortBoneDataList();
  // Name → bone, the one `getBoneData` finds for each name: one look-up table for a walk over
  // every bone, so the walk stays linear in the number of bones. Built on first use and kept
  // for every later walk (each clip parsed) until a bone is added or the bones are reordered;
  // a bone's name is not to change once it is added.
  using BoneIndex = std::unordered_map<std::string, BoneData*>;
  const BoneIndex& boneIndex() const;

  std::string name;

 private:
  void checkAlive() const;
  // The number of parent links above the bone; a parent name that names no bone counts one.
  // `known` keeps the levels found so far, so each bone's chain is walked once.
  using Levels = std::unordered_map<const BoneData*, size_t>;
  size_t levelOf(const BoneData& bone, const BoneIndex& bones, Levels& known) const;

  std::vector<runtime::Ref<BoneData>> boneDataList_;
  std::vector<runtime::Ref<SkinData>> skinDataList_;
  std::vector<runtime::Ref<AnimationData>> animationDataList_;
  mutable std::optional<BoneIndex> boneIndex_;
  bool disposed_ = false;
};

}  // namespace bones::objects
