/*
 * Keeps a bone's children and turns its timeline's key frames into changes on its main slot.
 * `_children` holds the references, while `_slot` is a plain pointer to one of those children, so
 * adding, removing and disposing update both. Armature and disposal pass down to the children,
 * visibility to the slots only. A key frame switches the slot's display first, then queues its
 * event, reports its sound and last starts its action in the nested armature.
 */
#include "bones/Bone.h"

#include <algorithm>
#include <cmath>

#include "bones/Armature.h"
#include "bones/Slot.h"
#include "bones/animation/Animation.h"
#include "bones/animation/AnimationState.h"
#include "bones/events/FrameEvent.h"
#include "bones/events/SoundEvent.h"
#include "bones/events/SoundEventManager.h"
#include "bones/objects/TransformFrame.h"

namespace bones {

using runtime::Ref;

Bone::Bone() {
  _scaleType = 2;
}

Armature* Bone::childArmature() const {
  return _slot ? _slot->childArmature() : nullptr;
}

Ref<runtime::Object> Bone::display() const {
  return _slot ? _slot->display() : nullptr;
}

void Bone::setDisplay(const Ref<runtime::Object>& value) {
  if (_slot) _slot->setDisplay(value);
}

bool Bone::contains(const ArmatureNode* child) const {
  if (!child) runtime::raise<runtime::ArgumentError>("");
  if (child == this) return false;
  for (const ArmatureNode* node = child; node; node = node->parent())
    if (node == this) return true;
  return false;
}

void Bone::addChild(const Ref<ArmatureNode>& child) {
  if (!child) runtime::raise<runtime::ArgumentError>("");
  auto* bone = dynamic_cast<Bone*>(child.get());
  // A bone above this one must not become its child: the resulting loop would keep the parent walk
  // in `contains` from ending.
  if (child.get() == this || (bone && bone->contains(this)))
    runtime::raise<runtime::ArgumentError>(
        "An Bone cannot be added as a child to itself or one of its children (or children's "
        "children, etc.)");
  // Leaving the old parent comes first, because its `removeChild` clears the parent and armature
  // set below. A child already in this bone moves to the end of the list.
  if (child->parent()) child->parent()->removeChild(child);
  _children.push_back(child);
  child->setParent(this);
  child->setArmature(_armature);
  if (!_slot)
    if (auto* slot = dynamic_cast<Slot*>(child.get())) _slot = slot;
}

void Bone::removeChild(const Ref<ArmatureNode>& child) {
  auto it = std::find(_children.begin(), _children.end(), child);
  if (!child || it == _children.end()) runtime::raise<runtime::ArgumentError>("");
  _children.erase(it);
  child->setParent(nullptr);
  child->setArmature(nullptr);
  // No remaining slot takes over: the bone has no main slot until another slot is added.
  if (child.get() == _slot) _slot = nullptr;
}

std::vector<Ref<Slot>> Bone::getSlots() const {
  std::vector<Ref<Slot>> slots;
  for (const auto& child : _children)
    if (auto slot = runtime::dynamicRef<Slot>(child)) slots.push_back(slot);
  return slots;
}

void Bone::setVisible(bool value) {
  if (value == _visible) return;
  // Stored before the loop, since each slot reads this bone's visibility back in `updateVisible`.
  _visible = value;
  for (auto it = _children.rbegin(); it != _children.rend(); ++it)
    if (auto* slot = dynamic_cast<Slot*>(it->get())) slot->updateVisible(value);
}

void Bone::setArmature(Armature* value) {
  ArmatureNode::setArmature(value);
  for (auto it = _children.rbegin(); it != _children.rend(); ++it) (*it)->setArmature(_armature);
}

void Bone::dispose() {
  if (disposed_) return;
  disposed_ = true;
  ArmatureNode::dispose();
  for (auto it = _children.rbegin(); it != _children.rend(); ++it) (*it)->dispose();
  _children.clear();
  _slot = nullptr;
}

void Bone::arriveAtFrame(objects::Frame* frame, animation::TimelineState*,
                         animation::AnimationState* animationState, bool) {
  if (!frame) {
    if (_slot) _slot->changeDisplay(-1);
    return;
  }
  auto* transformFrame = dynamic_cast<objects::TransformFrame*>(frame);
  const int mixing = animationState->getMixingTransform(name);
  // With an empty `_displayController` any state passes the last test; otherwise just the state of
  // that name does.
  if (transformFrame && _slot && animationState->displayControl() &&
      (mixing == 2 || mixing == -1) &&
      (_displayController.empty() || _displayController == animationState->name())) {
    const int displayIndex = transformFrame->displayIndex;
    // NaN must be ruled out: it differs from every number and would turn the slot's z-order sum
    // into NaN. An unchanged value asks for no new sort.
    if (displayIndex >= 0 && !std::isnan(transformFrame->zOrder) &&
        transformFrame->zOrder != _slot->_tweenZorder) {
      _slot->_tweenZorder = transformFrame->zOrder;
      if (_armature) _armature->_slotsZOrderChanged = true;
    }
    _slot->changeDisplay(displayIndex);
    _slot->updateVisible(transformFrame->visible);
  }
  if (!frame->event.empty() && _armature &&
      _armature->hasEventListener(events::FrameEvent::BONE_FRAME_EVENT)) {
    auto event = runtime::make<events::FrameEvent>(events::FrameEvent::BONE_FRAME_EVENT);
    event->bone = Ref<Bone>(this);
    event->animationState = Ref<animation::AnimationState>(animationState);
    event->frameLabel = frame->event;
    _armature->_eventList.push_back(event);
  }
  if (!frame->sound.empty()) Armature::reportSound(_armature, animationState, frame->sound);
  // Looked up after the display switch, so an action on a frame that changes the display reaches
  // the newly shown nested armature.
  if (!frame->action.empty())
    if (Armature* child = childArmature()) child->animation()->gotoAndPlay(frame->action);
}

void Bone::updateColor(double aOffset, double rOffset, double gOffset, double bOffset,
                       double aMultiplier, double rMultiplier, double gMultiplier,
                       double bMultiplier, bool isColorChanged) {
  // A colour on a bone without a slot has nothing to tint.
  if ((isColorChanged || _isColorChanged) && _slot && _slot->_displayBridge)
    _slot->_displayBridge->updateColor(aOffset, rOffset, gOffset, bOffset, aMultiplier, rMultiplier,
                                       gMultiplier, bMultiplier);
  _isColorChanged = isColorChanged;
}

}  // namespace bones
