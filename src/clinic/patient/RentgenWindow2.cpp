/*
 * Holds one puzzle's numbers, four loose pieces and three fixed ones, in a static table that a
 * lambda fills once, on the first `layout()` call.
 */
#include "clinic/patient/RentgenWindow2.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(RentgenWindow2, "clinic.patient::RentgenWindow2", c.base<RentgenWindow>())

const RentgenWindow::Layout& RentgenWindow2::layout() const {
  static const Layout boy = [] {
    Layout look{.limb = {-169.02, 119.75, -0.63, 0.55},
                .hand2 = {-168.15, 148.32, -0.68, 0.55},
                .hand1 = {-162.94, 119.28, -0.63, 0.55},
                .hand2Healed = {-165.84, 187.84, -0.65, 0.52},
                .hand1Healed = {-54.28, 156.43, -0.63, 0.45},
                .pieces = {{{293.29, 309.21, 0, 0.55}, {170.01, 222.5, -0.64, 0.55}},
                           {{333.12, 367.38, -0.09, 0.55}, {222.96, 281.6, -0.64, 0.55}},
                           {{183.73, 179.32, -0.76, 0.55}, {268.29, 345.81, -0.63, 0.55}},
                           {{236.74, 240.19, -0.98, 0.55}, {309.4, 400.04, -0.62, 0.55}}}};
    // Pieces 5 to 7 start in their places.
    for (const Record& target :
         {Record{269.87, 416.84, -0.61, 0.55}, Record{206.75, 333.84, -0.62, 0.55},
          Record{151.31, 255.69, -0.65, 0.55}}) {
      // Start and target are the same and `placed` is true, so the puzzle is solved after four
      // snaps. These must follow the loose four, because `addPieces` names pieces by index, here
      // bn5 to bn7.
      look.pieces.push_back({target, target, true});
    }
    return look;
  }();
  return boy;
}

}  // namespace clinic::patient
