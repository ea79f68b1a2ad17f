#pragma once

#include "clinic/items/Spray.h"
#include "tools/display/Marker.h"

namespace clinic::items {

// The disinfectant spray of the splinters case: a bottle that shows its cloud and pressed look
// while the treatment rules report its tip over the patient. Once every dirt spot is clean it
// fades away where it was let go.
class SprayDrag : public Spray {
  RUNTIME_CLASS
 public:
  SprayDrag();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& touchPoint) override;
  void stopDrag() override;
  void movePoint() {}
  void dispose() override;

  runtime::Ref<tools::display::Marker> marker;

 private:
  void arriveHome();
};

}  // namespace clinic::items
