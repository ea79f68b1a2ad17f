#include "bones/Bone.h"

#include "bones/Armature.h"

namespace bones {

void Bone::addChild(const runtime::Ref<runtime::Object>& child) {
  if (!child) runtime::raise<runtime::ArgumentError>("");
  if (auto* bone = dynamic_cast<Bone*>(child.get())) {
    bone->parent_ = this;
    bone->setArmature(armature_);
  } else if (auto* slot = dynamic_cast<Slot*>(child.get())) {
    slot->parent_ = this;
    slot->setArmature(armature_);
  } else {
    runtime::raise<runtime::ArgumentError>("");
  }
  children_.push_back(child);
}

void Bone::setArmature(Armature* armature) {
  armature_ = armature;
  if (armature) armature->addArmatureNode(runtime::Ref<runtime::Object>(this));
  for (const auto& child : children_) {
    if (auto* bone = dynamic_cast<Bone*>(child.get()))
      bone->setArmature(armature);
    else
      static_cast<Slot*>(child.get())->setArmature(armature);
  }
}

}  // namespace bones
