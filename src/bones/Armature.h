#pragma once

#include <string>
#include <vector>

#include "bones/Bone.h"
#include "bones/Slot.h"
#include "bones/animation/Animation.h"
#include "platform/events/EventDispatcher.h"

namespace bones {

// A built skeleton: bones, slots, the display container they show in and an animation
// controller. The per-frame pipeline belongs to the armature runtime; this holds what the
// factory builds and stacks the slot displays by draw order.
class Armature : public platform::events::EventDispatcher {
 public:
  explicit Armature(runtime::Ref<runtime::Object> display);

  const runtime::Ref<runtime::Object>& display() const { return display_; }
  const runtime::Ref<animation::Animation>& animation() const { return animation_; }
  // ArgumentError for null, or for a parent name that names no bone.
  void addBone(const runtime::Ref<Bone>& bone, const std::string& parentName = "");
  // The last bone of that name, or null.
  runtime::Ref<Bone> getBone(const std::string& boneName) const;
  runtime::Ref<Slot> getSlot(const std::string& slotName) const;
  const std::vector<runtime::Ref<Bone>>& bones() const { return boneList_; }
  const std::vector<runtime::Ref<Slot>>& slots() const { return slotList_; }
  void advanceTime(double passedTime);

  std::string name;
  bool _slotsZOrderChanged = false;  // bones_internal

 private:
  friend class Bone;
  friend class Slot;
  void addArmatureNode(const runtime::Ref<runtime::Object>& node);
  void updateSlotsZOrder();

  runtime::Ref<runtime::Object> display_;
  runtime::Ref<animation::Animation> animation_;
  std::vector<runtime::Ref<Bone>> boneList_;
  std::vector<runtime::Ref<Slot>> slotList_;
};

}  // namespace bones
