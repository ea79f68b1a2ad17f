/*
 * Supplies one puzzle's numbers and its own drag rule. The rule ignores the grab offset
 * `localPos`, so a piece ends up in the same place over the finger wherever it was taken hold of.
 */
#include "clinic/patient/RentgenWindow3.h"

namespace clinic::patient {

using platform::geom::Point;

RUNTIME_DEFINE_CLASS(RentgenWindow3, "clinic.patient::RentgenWindow3", c.base<RentgenWindow>())

const RentgenWindow::Layout& RentgenWindow3::layout() const {
  static const Layout leg{.limb = {-18.08, -5.41, 0, 0.55},
                          .hand2 = {77.81, 5.82, 0, 0.55},
                          .hand1 = {214.69, 5.37, 0, 0.55},
                          .hand2Healed = {110.62, 7.23, 0.03, 0.55},
                          .hand1Healed = {166.41, -6.35, 0, 0.55},
                          .pieces = {{{121.72, 100.62, 0.32, 0.55}, {167.19, 164.37, 0.01, 0.55}},
                                     {{157.15, 270.16, -0.28, 0.55}, {182.93, 319.38, 0, 0.55}},
                                     {{224.7, 77.22, 0.74, 0.55}, {206.89, 139.1, 0.01, 0.55}},
                                     {{262.06, 218.16, -0.34, 0.55}, {216.59, 242.54, 0, 0.55}},
                                     {{245.03, 354.96, 0.58, 0.55}, {221.59, 339.49, 0, 0.55}}},
                          .limbUntouchable = true};
  return leg;
}

// The piece hangs centred over the finger with its lower edge 15 units above it.
Point RentgenWindow3::heldPoint(BrokenBone& bone, const Point& p) const {
  // The height is measured in the parent's space, so it includes the scale and the current turn.
  // With a height of 60 and the finger at y 300, the piece is drawn toward y 300 - 30 - 15 = 255.
  const double h = bone.getBounds(bone.parent())->height;
  return Point(p.x, p.y - h / 2 - 15);
}

}  // namespace clinic::patient
