/*
 * Lays out a board whose two ends keep their size while the middle stretches.
 */
#include "clinic/tray/Pad.h"

namespace clinic::tray {

RUNTIME_DEFINE_CLASS(Pad, "clinic.items.pad::Pad", c.base<TableItem>())

Pad::Pad() {
  setTouchable(false);
}

void Pad::build(const std::string& prefix) {
  part1 = picture(prefix + "1");
  part2 = picture(prefix + "2");
  part3 = picture(prefix + "3");
  addChild(part1.get());
  addChild(part2.get());
  addChild(part3.get());
  setWidth(100);
}

void Pad::setWidth(double width) {
  if (!part1 || !part2 || !part3) return;
  double w = width;
  if (min_size > w) w = min_size;
  const double ends = part1->width() + part3->width();
  if (w < ends) w = ends;
  pad_width = w;
  part1->setX(0);
  const double middle = w - ends;
  // The middle runs 1% of its length under each seam to close gaps. With w 300 and ends of 40,
  // middle is 220, so part2 spans 37.8 to 262.2 while part3 starts at 260.
  part2->setX(part1->width() - 0.01 * middle);
  part2->setWidth(1.02 * middle);
  part3->setX(w - part3->width());
  setTableWidht(w);
}

}  // namespace clinic::tray
