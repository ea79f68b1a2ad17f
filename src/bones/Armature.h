#pragma once

#include <string>
#include <vector>

#include "bones/Bone.h"
#include "bones/Slot.h"
#include "bones/animation/Animation.h"
#include "bones/animation/IAnimatable.h"
#include "platform/events/EventDispatcher.h"

namespace bones {

// A built skeleton: bones, slots, the display container they show in and an animation
// controller. One step animates, poses the bones parents first, writes the slot displays,
// steps the nested armatures shown, re-stacks the displays and delivers the queued events.
class Armature : public platform::events::EventDispatcher, public animation::IAnimatable {
 public:
  explicit Armature(runtime::Ref<runtime::Object> display);

  const runtime::Ref<runtime::Object>& display() const { return display_; }
  const runtime::Ref<animation::Animation>& animation() const { return animation_; }
  void dispose();
  void advanceTime(double passedTime) override;
  // The live lists; `getBones` and `getSlots` give copies.
  const std::vector<runtime::Ref<Bone>>& bones() const { return _boneList; }
  const std::vector<runtime::Ref<Slot>>& slots() const { return _slotList; }
  std::vector<runtime::Ref<Bone>> getBones() const { return _boneList; }
  std::vector<runtime::Ref<Slot>> getSlots() const { return _slotList; }
  // The last entry of that name, or null.
  runtime::Ref<Slot> getSlot(const std::string& slotName) const;
  runtime::Ref<Bone> getBone(const std::string& boneName) const;
  // The last slot showing `display`, or null.
  runtime::Ref<Slot> getSlotByDisplay(const runtime::Ref<runtime::Object>& display) const;
  Bone* getBoneByDisplay(const runtime::Ref<runtime::Object>& display) const;
  // ArgumentError for null or for a node not in the armature.
  void removeSlot(const runtime::Ref<Slot>& slot);
  void removeBone(const runtime::Ref<Bone>& bone);
  void removeSlotByName(const std::string& slotName);
  void removeBoneByName(const std::string& boneName);
  // ArgumentError for null, or for a parent name that names no bone.
  void addChild(const runtime::Ref<core::ArmatureNode>& object, const std::string& parentName = "");
  void addBone(const runtime::Ref<Bone>& bone, const std::string& parentName = "");
  // Sorts the slots by descending z-order and stacks the shown ones, the highest on top.
  void updateSlotsZOrder();
  // The draw-order comparison: 1 when slot1 is lower, else -1, never 0.
  static int sortSlot(const Slot& slot1, const Slot& slot2);

  // bones_internal
  void addArmatureNode(core::ArmatureNode* object);
  void removeArmatureNode(core::ArmatureNode* object);
  // Deepest bones first, so a reverse walk updates parents first.
  void sortBoneList();
  // A key frame of a state's clip: frame event, sound, action.
  void arriveAtFrame(objects::Frame* frame, animation::TimelineState* timelineState,
                     animation::AnimationState* animationState, bool isCross);
  // Sends a "sound" event to the shared manager when it has a listener.
  static void reportSound(Armature* armature, animation::AnimationState* animationState,
                          const std::string& sound);

  std::string name;
  runtime::Value userData;
  bool _slotsZOrderChanged = false;                               // bones_internal
  std::vector<runtime::Ref<platform::events::Event>> _eventList;  // bones_internal

 private:
  template <class Node>
  void removeNode(const runtime::Ref<Node>& node, const std::vector<runtime::Ref<Node>>& list);

  std::vector<runtime::Ref<Slot>> _slotList;
  std::vector<runtime::Ref<Bone>> _boneList;
  runtime::Ref<runtime::Object> display_;
  runtime::Ref<animation::Animation> animation_;
};

}  // namespace bones
