#include "bones/Slot.h"

#include "bones/Armature.h"

namespace bones {

Slot::Slot(runtime::Ref<runtime::Object> displayBridge) : displayBridge_(std::move(displayBridge)) {
  if (!dynamic_cast<display::IDisplayBridge*>(displayBridge_.get()))
    runtime::raise<runtime::ArgumentError>("");
}

display::IDisplayBridge& Slot::bridge() const {
  return *dynamic_cast<display::IDisplayBridge*>(displayBridge_.get());
}

void Slot::setDisplayList(const std::vector<runtime::Ref<runtime::Object>>& value) {
  displayList_ = value;
  if (displayIndex_ >= 0) changeDisplay(-1);
}

void Slot::changeDisplay(int displayIndex) {
  if (displayIndex < 0) {
    if (displayIndex_ >= 0) bridge().removeDisplay();
    displayIndex_ = -1;
    return;
  }
  displayIndex_ = displayIndex;
  bridge().removeDisplay();
  bridge().setDisplay(static_cast<size_t>(displayIndex) < displayList_.size()
                          ? displayList_[displayIndex]
                          : nullptr);
  if (armature_) {
    bridge().addDisplay(armature_->display());
    armature_->_slotsZOrderChanged = true;
  }
}

void Slot::setArmature(Armature* armature) {
  armature_ = armature;
  if (!armature) {
    bridge().removeDisplay();
    return;
  }
  armature->addArmatureNode(runtime::Ref<runtime::Object>(this));
  armature->_slotsZOrderChanged = true;
  if (displayIndex_ >= 0) bridge().addDisplay(armature->display());
}

}  // namespace bones
