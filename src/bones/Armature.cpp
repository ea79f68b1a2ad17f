#include "bones/Armature.h"

#include <algorithm>

#include "bones/utils/ListUtil.h"

namespace bones {

using runtime::Ref;

Armature::Armature(Ref<runtime::Object> display)
    : display_(std::move(display)), animation_(runtime::make<animation::Animation>(this)) {}

void Armature::addBone(const Ref<Bone>& bone, const std::string& parentName) {
  if (!bone) runtime::raise<runtime::ArgumentError>("");
  if (parentName.empty()) {
    bone->setArmature(this);
    return;
  }
  Ref<Bone> parent = getBone(parentName);
  if (!parent) runtime::raise<runtime::ArgumentError>("");
  parent->addChild(bone);
}

Ref<Bone> Armature::getBone(const std::string& boneName) const {
  return utils::findLastByName(boneList_, boneName);
}

Ref<Slot> Armature::getSlot(const std::string& slotName) const {
  return utils::findLastByName(slotList_, slotName);
}

void Armature::addArmatureNode(const Ref<runtime::Object>& node) {
  if (Ref<Bone> bone = runtime::dynamicRef<Bone>(node)) {
    if (!utils::contains(boneList_, bone)) boneList_.push_back(bone);
  } else if (Ref<Slot> slot = runtime::dynamicRef<Slot>(node)) {
    if (!utils::contains(slotList_, slot)) slotList_.push_back(slot);
  }
}

void Armature::advanceTime(double passedTime) {
  animation_->advanceTime(passedTime);
  if (_slotsZOrderChanged) updateSlotsZOrder();
}

// Highest z-order first; the displays are stacked from the lowest up, so the highest ends on top.
void Armature::updateSlotsZOrder() {
  std::stable_sort(slotList_.begin(), slotList_.end(), [](const Ref<Slot>& a, const Ref<Slot>& b) {
    return a->_originZOrder > b->_originZOrder;
  });
  for (auto it = slotList_.rbegin(); it != slotList_.rend(); ++it)
    if ((*it)->displayIndex() >= 0) (*it)->bridge().addDisplay(display_);
  _slotsZOrderChanged = false;
}

}  // namespace bones
