#pragma once

#include <string>
#include <vector>

#include "bones/core/ArmatureNode.h"
#include "bones/display/IDisplayBridge.h"
#include "bones/objects/DisplayData.h"

namespace bones {

// The display holder of a bone: alternative entries (display objects or nested armatures), of
// which it shows one through its display bridge, stacked by a three-part z-order.
class Slot : public core::ArmatureNode {
 public:
  // ArgumentError when `displayBridge` is not a display bridge.
  explicit Slot(runtime::Ref<runtime::Object> displayBridge);

  // The sum of the data's, the animation's and the owner's parts.
  double zOrder() const { return _originZOrder + _tweenZorder + _offsetZOrder; }
  // Keeps the data's and the animation's parts and adjusts the owner's.
  void setZOrder(double value);
  // The shown entry; for a nested armature, its display.
  runtime::Ref<runtime::Object> display() const;
  // Stores at the shown index (nowhere while none is chosen) and shows it.
  void setDisplay(const runtime::Ref<runtime::Object>& value);
  Armature* childArmature() const;
  void setChildArmature(const runtime::Ref<Armature>& value);
  const std::vector<runtime::Ref<runtime::Object>>& displayList() const { return _displayList; }
  // Copies the entries and hides the slot until the next `changeDisplay`.
  void setDisplayList(const std::vector<runtime::Ref<runtime::Object>>& value);
  int displayIndex() const { return _displayIndex; }
  void setVisible(bool value) override;
  void setArmature(Armature* value) override;
  void dispose() override;

  // bones_internal
  // Shows entry `displayIndex` (clamped to the last); a negative index hides the slot.
  void changeDisplay(int displayIndex);
  void updateVisible(bool value);
  void update() override;

  std::vector<runtime::Ref<objects::DisplayData>> _dislayDataList;  // bones_internal
  display::IDisplayBridge* _displayBridge;                          // bones_internal
  double _originZOrder = 0;                                         // bones_internal
  double _tweenZorder = 0;                                          // bones_internal
  bool _isDisplayOnStage = false;                                   // bones_internal

 private:
  // Hands the entry to the bridge; a first display joins the armature's container.
  void showEntry(const runtime::Ref<runtime::Object>& entry);
  // Starts or stops the nested armature of the shown entry.
  void updateChildArmatureAnimation();
  runtime::Ref<runtime::Object> entryAt(int index) const;
  void updateOnStage();

  runtime::Ref<runtime::Object> bridgeObject_;  // keeps `_displayBridge` alive
  bool _isHideDisplay = false;
  double _offsetZOrder = 0;
  int _displayIndex = -1;
  std::vector<runtime::Ref<runtime::Object>> _displayList;
};

}  // namespace bones
