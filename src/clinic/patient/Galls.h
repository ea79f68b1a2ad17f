#pragma once

#include <span>
#include <string>
#include <vector>

#include "clinic/patient/Gall.h"
#include "engine/display/DisplayObjectContainer.h"
#include "platform/geom/Point.h"

namespace clinic::patient {

// The dirt spots of one part of the patient (face, body or zoomed hand): their placement and
// their cleaning by the spray's foam.
class Galls {
 public:
  struct Place {
    double x, y, rotation, scale;
  };
  struct Record {
    runtime::Ref<Gall> image;
    bool cleared = false;
  };

  Galls() = delete;

  // Builds gall n (counted from 1), named `prefix` followed by n, at place n in `holder`, and
  // lists it among the case's dirt spots.
  static std::vector<Record> place(engine::display::DisplayObjectContainer& holder,
                                   const std::string& prefix, std::span<const Place> places);
  // Cleans, once, every gall under `point` (in `space`'s coordinates) with a short smile. With
  // `smileAnyway` the patient smiles for every gall not yet cleaned, hit or not.
  static void foam(std::vector<Record>& records, engine::display::DisplayObject& space,
                   const platform::geom::Point& point, bool smileAnyway = false);
};

}  // namespace clinic::patient
