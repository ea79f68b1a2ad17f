/*
 * Chooses which entry of a display list is shown and passes it, with its visibility and transform,
 * to the display bridge. `changeDisplay` picks the index and `showEntry` gives the entry to the
 * bridge, after which the nested armature's animation and the on-stage flag are brought up to
 * date. Those last steps read `_displayIndex` and `_isHideDisplay`, so both must be set before
 * them. Whatever may alter the stacking only sets a flag on the armature.
 */
#include "bones/Slot.h"

#include "bones/Armature.h"
#include "bones/Bone.h"
#include "bones/animation/Animation.h"
#include "bones/animation/AnimationState.h"

namespace bones {

using runtime::Ref;

// The pointer is taken before the reference is moved away, because `_displayBridge` is declared
// ahead of `bridgeObject_` and members are initialised in declaration order.
Slot::Slot(Ref<runtime::Object> displayBridge)
    : _displayBridge(dynamic_cast<display::IDisplayBridge*>(displayBridge.get())),
      bridgeObject_(std::move(displayBridge)) {
  if (!_displayBridge) runtime::raise<runtime::ArgumentError>("");
  _scaleType = 1;
}

void Slot::setZOrder(double value) {
  if (value == zOrder()) return;
  // With parts 2 and 1 from data and animation, a value of 5 stores 2 here. If the animation's
  // part later becomes 3, the z-order is 7.
  _offsetZOrder = value - _originZOrder - _tweenZorder;
  if (_armature) _armature->_slotsZOrderChanged = true;
}

Ref<runtime::Object> Slot::entryAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _displayList.size()) return nullptr;
  return _displayList[index];
}

Ref<runtime::Object> Slot::display() const {
  Ref<runtime::Object> entry = entryAt(_displayIndex);
  if (auto* armature = dynamic_cast<Armature*>(entry.get())) return armature->display();
  return entry;
}

void Slot::setDisplay(const Ref<runtime::Object>& value) {
  if (_displayIndex >= 0) {
    if (static_cast<size_t>(_displayIndex) >= _displayList.size())
      _displayList.resize(_displayIndex + 1);
    _displayList[_displayIndex] = value;
  }
  showEntry(value);
}

Armature* Slot::childArmature() const {
  return dynamic_cast<Armature*>(entryAt(_displayIndex).get());
}

void Slot::setChildArmature(const Ref<Armature>& value) {
  if (_displayIndex >= 0) {
    if (static_cast<size_t>(_displayIndex) >= _displayList.size())
      _displayList.resize(_displayIndex + 1);
    _displayList[_displayIndex] = value;
  }
  if (value) showEntry(value->display());
}

void Slot::setDisplayList(const std::vector<Ref<runtime::Object>>& value) {
  _displayList = value;
  if (_displayIndex >= 0) {
    // Forgetting the index makes the next `changeDisplay` see a difference, so even the same
    // number fetches its entry from the new list.
    _displayIndex = -1;
    changeDisplay(-1);
  }
}

void Slot::showEntry(const Ref<runtime::Object>& entry) {
  // Asked before the new entry is set, as only a bridge that was empty until now has to join the
  // container here.
  const bool hadDisplay = _displayBridge->display() != nullptr;
  _displayBridge->setDisplay(entry);
  if (!hadDisplay && _armature) {
    _displayBridge->addDisplay(_armature->display(), -1);
    _armature->_slotsZOrderChanged = true;
  }
  updateChildArmatureAnimation();
  updateOnStage();
}

void Slot::updateOnStage() {
  _isDisplayOnStage = !_isHideDisplay && _displayBridge->display();
}

void Slot::changeDisplay(int displayIndex) {
  if (displayIndex < 0) {
    if (!_isHideDisplay) {
      // The index stays as it was, so showing the same entry again takes the `shownAgain` path.
      // The flag is set before the nested animation is updated, which stops it on that flag.
      _isHideDisplay = true;
      _displayBridge->removeDisplay();
      updateChildArmatureAnimation();
    }
    updateOnStage();
    return;
  }
  bool shownAgain = false;
  if (_isHideDisplay) {
    _isHideDisplay = false;
    shownAgain = true;
    if (_armature) {
      _displayBridge->addDisplay(_armature->display(), -1);
      _armature->_slotsZOrderChanged = true;
    }
  }
  const int count = static_cast<int>(_displayList.size());
  // With three entries, index 5 becomes 2. An empty list keeps the index, and `entryAt` then gives
  // null.
  if (displayIndex >= count && count > 0) displayIndex = count - 1;
  if (displayIndex != _displayIndex) {
    _displayIndex = displayIndex;
    Ref<runtime::Object> entry = entryAt(displayIndex);
    if (auto* armature = dynamic_cast<Armature*>(entry.get()))
      showEntry(armature->display());
    else
      showEntry(entry);
    if (static_cast<size_t>(displayIndex) < _dislayDataList.size())
      origin->copy(*_dislayDataList[displayIndex]->transform);
  } else if (shownAgain) {
    updateChildArmatureAnimation();
  }
  updateOnStage();
}

void Slot::setVisible(bool value) {
  if (value == _visible) return;
  _visible = value;
  updateVisible(value);
}

void Slot::updateVisible(bool value) {
  // All three must agree: a true `value` cannot show a slot whose own flag or whose bone is off.
  _displayBridge->setVisible((!_parent || _parent->visible()) && _visible && value);
}

void Slot::setArmature(Armature* value) {
  ArmatureNode::setArmature(value);
  if (_armature) {
    _armature->_slotsZOrderChanged = true;
    _displayBridge->addDisplay(_armature->display(), -1);
  } else {
    _displayBridge->removeDisplay();
  }
}

void Slot::dispose() {
  if (!bridgeObject_) return;
  ArmatureNode::dispose();
  _displayBridge->dispose();
  _displayList.clear();
  _dislayDataList.clear();
  // The plain pointer goes before the reference that keeps its object alive; the empty reference
  // also makes a second dispose return at once.
  _displayBridge = nullptr;
  bridgeObject_ = nullptr;
}

void Slot::updateChildArmatureAnimation() {
  Armature* child = childArmature();
  if (!child) return;
  animation::Animation& nested = *child->animation();
  if (_isHideDisplay) {
    nested.stop();
    // Without a last state, a later `play` starts the first clip instead of resuming the stopped
    // one.
    nested._lastAnimationState = nullptr;
    return;
  }
  // A nested armature follows the owner's latest clip if it has one of that name.
  const auto* last = _armature ? _armature->animation()->lastAnimationState().get() : nullptr;
  if (last && nested.hasAnimation(last->name()))
    nested.gotoAndPlay(last->name());
  else
    nested.play();
}

void Slot::update() {
  ArmatureNode::update();
  if (!_isDisplayOnStage) return;
  const double px = _parent ? _parent->_tweenPivot->x : 0;
  const double py = _parent ? _parent->_tweenPivot->y : 0;
  platform::geom::Matrix& m = *_globalTransformMatrix;
  if (px != 0 || py != 0) {
    // The pivot is turned and scaled by the bone's matrix before it shifts the slot. For a, b, c,
    // d of 0, 1, -1, 0 a pivot of (10, 0) adds 0 to tx and 10 to ty.
    const platform::geom::Matrix& pm = *_parent->_globalTransformMatrix;
    m.tx += pm.a * px + pm.c * py;
    m.ty += pm.b * px + pm.d * py;
  }
  _displayBridge->updateTransform(m, *global);
}

}  // namespace bones
