/*
 * Runs one skeleton: it holds the bone and slot lists, moves them on each frame and queues the
 * events their animation raises. advanceTime drives the rest, in the order animation, bones,
 * slots, z-order, events, and each stage relies on the one before. Both lists are kept in
 * descending order, bones by depth and slots by z-order, and are walked backwards where order
 * matters. Frame callbacks feed _eventList, which is emptied at the end of the same advance.
 */
#include "bones/Armature.h"

#include <algorithm>

#include "bones/animation/AnimationState.h"
#include "bones/events/ArmatureEvent.h"
#include "bones/events/FrameEvent.h"
#include "bones/events/SoundEvent.h"
#include "bones/events/SoundEventManager.h"
#include "bones/utils/ListUtil.h"

namespace bones {

using runtime::Ref;

Armature::Armature(Ref<runtime::Object> display)
    : display_(std::move(display)), animation_(runtime::make<animation::Animation>(this)) {}

// animation_ doubles as the disposed mark, so a second call returns at once.
void Armature::dispose() {
  if (!animation_) return;
  userData = runtime::Value();
  animation_->dispose();
  for (const auto& slot : _slotList) slot->dispose();
  for (const auto& bone : _boneList) bone->dispose();
  _slotList.clear();
  _boneList.clear();
  _eventList.clear();
  animation_ = nullptr;
}

void Armature::advanceTime(double passedTime) {
  animation_->advanceTime(passedTime);
  // The list holds the deepest bones first, so walking it backwards updates a parent before its
  // children.
  for (auto it = _boneList.rbegin(); it != _boneList.rend(); ++it) (*it)->update();
  for (auto it = _slotList.rbegin(); it != _slotList.rend(); ++it) {
    Slot& slot = **it;
    slot.update();
    // A nested armature gets the same time step, but only while its slot's display is on stage;
    // otherwise it stands still.
    if (slot._isDisplayOnStage)
      if (Armature* child = slot.childArmature()) child->advanceTime(passedTime);
  }
  if (_slotsZOrderChanged) {
    updateSlotsZOrder();
    if (hasEventListener(events::ArmatureEvent::Z_ORDER_UPDATED))
      dispatchEvent(runtime::make<events::ArmatureEvent>(events::ArmatureEvent::Z_ORDER_UPDATED));
  }
  // Listeners may queue more events; those go out in the same loop.
  for (size_t i = 0; i < _eventList.size(); ++i) {
    // Holds its own reference, because a listener that queues an event may reallocate the vector,
    // and one that disposes the armature empties it.
    Ref<platform::events::Event> event = _eventList[i];
    dispatchEvent(event);
  }
  _eventList.clear();
}

Ref<Slot> Armature::getSlot(const std::string& slotName) const {
  return utils::findLastByName(_slotList, slotName);
}

Ref<Bone> Armature::getBone(const std::string& boneName) const {
  return utils::findLastByName(_boneList, boneName);
}

Ref<Slot> Armature::getSlotByDisplay(const Ref<runtime::Object>& display) const {
  // Without this check a null display would match a slot that has none.
  if (!display) return nullptr;
  for (auto it = _slotList.rbegin(); it != _slotList.rend(); ++it)
    if ((*it)->display() == display) return *it;
  return nullptr;
}

Bone* Armature::getBoneByDisplay(const Ref<runtime::Object>& display) const {
  Ref<Slot> slot = getSlotByDisplay(display);
  return slot ? slot->parent() : nullptr;
}

// The list is only checked for membership here. A node under a bone is detached through that bone,
// a top-level one by clearing its armature; a null or foreign node raises ArgumentError.
template <class Node>
void Armature::removeNode(const Ref<Node>& node, const std::vector<Ref<Node>>& list) {
  if (!node || !utils::contains(list, node)) runtime::raise<runtime::ArgumentError>("");
  if (Bone* parent = node->parent())
    parent->removeChild(node);
  else
    node->setArmature(nullptr);
}

void Armature::removeSlot(const Ref<Slot>& slot) {
  removeNode(slot, _slotList);
}

void Armature::removeBone(const Ref<Bone>& bone) {
  removeNode(bone, _boneList);
}

// An empty or unknown name is ignored, whereas removeSlot raises for a slot that isn't in the
// list.
void Armature::removeSlotByName(const std::string& slotName) {
  if (slotName.empty()) return;
  if (Ref<Slot> slot = getSlot(slotName)) removeSlot(slot);
}

void Armature::removeBoneByName(const std::string& boneName) {
  if (boneName.empty()) return;
  if (Ref<Bone> bone = getBone(boneName)) removeBone(bone);
}

void Armature::addChild(const Ref<core::ArmatureNode>& object, const std::string& parentName) {
  if (!object) runtime::raise<runtime::ArgumentError>("");
  if (!parentName.empty()) {
    Ref<Bone> bone = getBone(parentName);
    // Raised before anything is changed, so an unknown parent name leaves the object where it was.
    if (!bone) runtime::raise<runtime::ArgumentError>("");
    bone->addChild(object);
    return;
  }
  if (Bone* parent = object->parent()) parent->removeChild(object);
  object->setArmature(this);
}

void Armature::addBone(const Ref<Bone>& bone, const std::string& parentName) {
  addChild(bone, parentName);
}

// Never returns 0: equal z-orders give -1 whichever way round they are passed.
int Armature::sortSlot(const Slot& slot1, const Slot& slot2) {
  return slot1.zOrder() < slot2.zOrder() ? 1 : -1;
}

// Swapping the arguments and testing for > 0 makes ties compare false both ways, so equal slots
// keep their order. Z-orders 2, 0, 1 sort to 2, 1, 0, and the backward walk then re-adds the
// displays as 0, 1, 2.
void Armature::updateSlotsZOrder() {
  // A merge sort stays in bounds even when NaN z-orders make the order inconsistent.
  std::stable_sort(_slotList.begin(), _slotList.end(),
                   [](const Ref<Slot>& a, const Ref<Slot>& b) { return sortSlot(*b, *a) > 0; });
  for (auto it = _slotList.rbegin(); it != _slotList.rend(); ++it)
    if ((*it)->_isDisplayOnStage) (*it)->_displayBridge->addDisplay(display_, -1);
  _slotsZOrderChanged = false;
}

void Armature::addArmatureNode(core::ArmatureNode* object) {
  if (auto* slot = dynamic_cast<Slot*>(object)) {
    Ref<Slot> ref(slot);
    if (!utils::contains(_slotList, ref)) _slotList.push_back(ref);
  } else if (auto* bone = dynamic_cast<Bone*>(object)) {
    Ref<Bone> ref(bone);
    if (utils::contains(_boneList, ref)) return;
    _boneList.push_back(ref);
    sortBoneList();
  }
}

// Matches by address and does nothing if the node is absent. Erasing keeps the remaining order, so
// no new sort is needed.
void Armature::removeArmatureNode(core::ArmatureNode* object) {
  const auto drop = [object](auto& list) {
    auto it = std::find_if(list.begin(), list.end(),
                           [object](const auto& node) { return node.get() == object; });
    if (it != list.end()) list.erase(it);
  };
  if (dynamic_cast<Slot*>(object))
    drop(_slotList);
  else if (dynamic_cast<Bone*>(object))
    drop(_boneList);
}

// Depth counts the bone itself: a root is 1, its child 2, its grandchild 3, and the list runs 3,
// 2, 1.
void Armature::sortBoneList() {
  const auto level = [](const Bone* bone) {
    int n = 0;
    for (; bone; bone = bone->parent()) ++n;
    return n;
  };
  std::stable_sort(_boneList.begin(), _boneList.end(), [&](const Ref<Bone>& a, const Ref<Bone>& b) {
    return level(a.get()) > level(b.get());
  });
}

void Armature::arriveAtFrame(objects::Frame* frame, animation::TimelineState*,
                             animation::AnimationState* animationState, bool) {
  if (!frame->event.empty() && hasEventListener(events::FrameEvent::ANIMATION_FRAME_EVENT)) {
    auto event = runtime::make<events::FrameEvent>(events::FrameEvent::ANIMATION_FRAME_EVENT);
    event->animationState = Ref<animation::AnimationState>(animationState);
    event->frameLabel = frame->event;
    // Queued rather than dispatched, so listeners run once advanceTime has updated bones and
    // slots.
    _eventList.push_back(event);
  }
  if (!frame->sound.empty()) reportSound(this, animationState, frame->sound);
  if (!frame->action.empty() && animationState->isPlaying()) animation_->gotoAndPlay(frame->action);
}

// Unlike frame events, sounds go out immediately, through the one shared manager instead of the
// armature.
void Armature::reportSound(Armature* armature, animation::AnimationState* animationState,
                           const std::string& sound) {
  const Ref<events::SoundEventManager>& manager = events::SoundEventManager::getInstance();
  if (!manager->hasEventListener(events::SoundEvent::SOUND)) return;
  auto event = runtime::make<events::SoundEvent>(events::SoundEvent::SOUND);
  event->armature = Ref<Armature>(armature);
  event->animationState = Ref<animation::AnimationState>(animationState);
  event->sound = sound;
  manager->dispatchEvent(event);
}

}  // namespace bones
