#pragma once

#include <string>
#include <vector>

#include "bones/objects/DisplayData.h"

namespace bones::objects {

// A slot of a skin: the bone it hangs on, its draw order and the displays it can show (a
// display's index here is the index that animation frames refer to).
class SlotData : public runtime::Object {
 public:
  const std::vector<runtime::Ref<DisplayData>>& displayDataList() const;
  void dispose();
  void addDisplayData(const runtime::Ref<DisplayData>& displayData);
  runtime::Ref<DisplayData> getDisplayData(const std::string& displayName) const;

  std::string name;
  std::string parent;
  double zOrder = 0;

 private:
  std::vector<runtime::Ref<DisplayData>> displayDataList_;
  bool disposed_ = false;
};

}  // namespace bones::objects
