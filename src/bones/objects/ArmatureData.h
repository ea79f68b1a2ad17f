#pragma once

#include <string>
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

  std::string name;

 private:
  void checkAlive() const;
  // The number of parent links above the bone; a parent name that names no bone counts one.
  size_t levelOf(const BoneData& bone) const;

  std::vector<runtime::Ref<BoneData>> boneDataList_;
  std::vector<runtime::Ref<SkinData>> skinDataList_;
  std::vector<runtime::Ref<AnimationData>> animationDataList_;
  bool disposed_ = false;
};

}  // namespace bones::objects
