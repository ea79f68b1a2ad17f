#pragma once

#include <cmath>
#include <string>

#include "clinic/tray/TableItem.h"

namespace clinic::tray {

// The board drawn under the items of one category: two ends and a stretched middle. It takes no
// touches and its layout width in the row never changes.
class Pad : public TableItem {
  RUNTIME_CLASS
 public:
  Pad();

  void setTableWidht(double) override {}
  // Lays the three parts out over `width` (at least `min_size` and the two ends).
  void setWidth(double width) override;

  double min_size = 100;
  runtime::Ref<engine::display::Image> part1, part2, part3;
  double pad_width = NAN;

 protected:
  // Makes the parts from "<prefix>1".."<prefix>3" and lays them out at 100.
  void build(const std::string& prefix);
};

}  // namespace clinic::tray
