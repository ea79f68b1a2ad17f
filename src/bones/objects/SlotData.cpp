/*
 * Keeps the displays of a slot in the order they were added and finds them by name. After dispose,
 * both reading and adding raise the null-reference error.
 */
#include "bones/objects/SlotData.h"

#include "bones/utils/ListUtil.h"

namespace bones::objects {

const std::vector<runtime::Ref<DisplayData>>& SlotData::displayDataList() const {
  if (disposed_) runtime::throwNullReference();
  return displayDataList_;
}

void SlotData::dispose() {
  utils::disposeFromEnd(displayDataList_);
  disposed_ = true;
}

void SlotData::addDisplayData(const runtime::Ref<DisplayData>& displayData) {
  if (disposed_) runtime::throwNullReference();
  // The position in this list is the display index, so the order of adding matters.
  utils::appendUnique(displayDataList_, displayData);
}

runtime::Ref<DisplayData> SlotData::getDisplayData(const std::string& displayName) const {
  return utils::findLastByName(displayDataList(), displayName);
}

}  // namespace bones::objects
