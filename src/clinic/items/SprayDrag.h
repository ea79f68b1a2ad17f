#pragma once

#include "clinic/items/DragItem.h"
#include "engine/display/Image.h"
#include "tools/display/Marker.h"

namespace clinic::items {

// The disinfectant spray of the splinters case: a bottle that shows its cloud and pressed look
// while the treatment rules report its tip over the patient. Once every dirt spot is clean it
// fades away where it was let go.
class SprayDrag : public DragItem {
  RUNTIME_CLASS
 public:
  SprayDrag();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& touchPoint) override;
  // Fades the cloud in once per spraying.
  void startUsig() override;
  void stopDrag() override;
  void stopUsig() override;
  void movePoint() {}
  void dispose() override;

  bool started = false;
  runtime::Ref<engine::display::Image> spray;
  runtime::Ref<engine::display::Image> bottle;
  runtime::Ref<tools::display::Marker> marker;

 private:
  void arriveHome();
};

}  // namespace clinic::items
