/*
 * Declares the named slot container that the parser fills and the animation step reads to find
 * each bone's draw order.
 */
#pragma once

#include <string>
#include <vector>

#include "bones/objects/SlotData.h"

namespace bones::objects {

// A skin: the slots of an armature.
class SkinData : public runtime::Object {
 public:
  const std::vector<runtime::Ref<SlotData>>& slotDataList() const;
  void dispose();
  runtime::Ref<SlotData> getSlotData(const std::string& slotName) const;
  void addSlotData(const runtime::Ref<SlotData>& slotData);

  std::string name;

 private:
  std::vector<runtime::Ref<SlotData>> slotDataList_;
  // Once set it is not cleared, so a disposed skin can't be filled again.
  bool disposed_ = false;
};

}  // namespace bones::objects
