#pragma once

#include <string>
#include <vector>

#include "bones/objects/BoneTransform.h"

namespace bones {

class Armature;

// A bone of a built armature: its bind pose (`origin`) and its child bones and slots.
// The transform pipeline belongs to the armature runtime.
class Bone : public runtime::Object {
 public:
  // Attaches a bone or a slot; it joins this bone's armature.
  void addChild(const runtime::Ref<runtime::Object>& child);
  Armature* armature() const { return armature_; }
  Bone* parent() const { return parent_; }
  const std::vector<runtime::Ref<runtime::Object>>& children() const { return children_; }

  std::string name;
  const runtime::Ref<objects::BoneTransform> origin = runtime::make<objects::BoneTransform>();

 private:
  friend class Armature;
  // Moves the bone and its descendants into `armature`.
  void setArmature(Armature* armature);

  Armature* armature_ = nullptr;  // back references, cleared by their owners
  Bone* parent_ = nullptr;
  std::vector<runtime::Ref<runtime::Object>> children_;
};

}  // namespace bones
