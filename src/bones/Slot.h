#pragma once

#include <string>
#include <vector>

#include "bones/display/IDisplayBridge.h"
#include "bones/objects/DisplayData.h"

namespace bones {

class Armature;
class Bone;

// The display holder of a bone: alternative displays (images or nested armatures), of which it
// shows one through its display bridge.
class Slot : public runtime::Object {
 public:
  explicit Slot(runtime::Ref<runtime::Object> displayBridge);

  const std::vector<runtime::Ref<runtime::Object>>& displayList() const { return displayList_; }
  // Copies the entries and hides the slot until the next `changeDisplay`.
  void setDisplayList(const std::vector<runtime::Ref<runtime::Object>>& value);
  // Shows entry `displayIndex`; a negative index hides the slot.
  void changeDisplay(int displayIndex);
  int displayIndex() const { return displayIndex_; }
  runtime::Ref<runtime::Object> display() const { return bridge().display(); }
  Armature* armature() const { return armature_; }
  Bone* parent() const { return parent_; }

  std::string name;
  double _originZOrder = 0;                                         // bones_internal
  std::vector<runtime::Ref<objects::DisplayData>> _dislayDataList;  // bones_internal

 private:
  friend class Armature;
  friend class Bone;
  display::IDisplayBridge& bridge() const;
  void setArmature(Armature* armature);

  runtime::Ref<runtime::Object> displayBridge_;
  std::vector<runtime::Ref<runtime::Object>> displayList_;
  int displayIndex_ = -1;
  Armature* armature_ = nullptr;
  Bone* parent_ = nullptr;
};

}  // namespace bones
