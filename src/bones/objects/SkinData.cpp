/*
 * Keeps the slots of a skin in a list and finds them by name. After dispose, reading or adding
 * slots raises the null-reference error; getSlotData gets that check by going through
 * slotDataList.
 */
#include "bones/objects/SkinData.h"

#include "bones/utils/ListUtil.h"

namespace bones::objects {

const std::vector<runtime::Ref<SlotData>>& SkinData::slotDataList() const {
  if (disposed_) runtime::throwNullReference();
  return slotDataList_;
}

void SkinData::dispose() {
  utils::disposeFromEnd(slotDataList_);
  disposed_ = true;
}

runtime::Ref<SlotData> SkinData::getSlotData(const std::string& slotName) const {
  return utils::findLastByName(slotDataList(), slotName);
}

void SkinData::addSlotData(const runtime::Ref<SlotData>& slotData) {
  if (disposed_) runtime::throwNullReference();
  utils::appendUnique(slotDataList_, slotData);
}

}  // namespace bones::objects
