/*
 * Holds the numbers of one puzzle in a static table, built on the first `layout()` call and shared
 * by later windows.
 */
#include "clinic/patient/RentgenWindow1.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(RentgenWindow1, "clinic.patient::RentgenWindow1", c.base<RentgenWindow>())

const RentgenWindow::Layout& RentgenWindow1::layout() const {
  // Each piece lists its start, then its target, and leaves `placed` false: the first begins at
  // (190.16, 180.31) turned by -0.97 and belongs at (170.01, 222.5) turned by -0.64.
  static const Layout girl{
      .limb = {-169.02, 119.75, -0.63, 0.55},
      .hand2 = {-168.15, 148.32, -0.68, 0.55},
      .hand1 = {-162.94, 119.28, -0.63, 0.55},
      .hand2Healed = {-165.84, 187.84, -0.65, 0.52},
      .hand1Healed = {-54.28, 156.43, -0.63, 0.45},
      .pieces = {{{190.16, 180.31, -0.97, 0.55}, {170.01, 222.5, -0.64, 0.55}},
                 {{243.12, 251.13, -0.05, 0.55}, {222.96, 281.6, -0.64, 0.55}},
                 {{299.7, 318.63, -1.2, 0.55}, {268.29, 345.81, -0.63, 0.55}},
                 {{321.12, 376.13, -1.11, 0.55}, {309.4, 400.04, -0.62, 0.55}},
                 {{260.03, 450.12, -0.92, 0.55}, {269.87, 416.84, -0.61, 0.55}},
                 {{178.16, 367.59, -0.02, 0.55}, {206.75, 333.84, -0.62, 0.55}},
                 {{121.31, 292.26, -0.37, 0.55}, {151.31, 255.69, -0.65, 0.55}}}};
  return girl;
}

}  // namespace clinic::patient
