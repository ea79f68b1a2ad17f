#pragma once

#include <string>

#include "clinic/items/DragItem.h"
#include "engine/display/Image.h"
#include "tools/display/Marker.h"

namespace clinic::items {

// What the cotton stick and the cotton pad share: they lie invisible until picked up, carry a
// marker at the grab point and a wide touch area, and stay where they are released.
class Cotton : public DragItem {
  RUNTIME_CLASS
 public:
  // `pickUpSound` plays on every pick-up (empty: none).
  explicit Cotton(std::string pickUpSound);

  void startDrag(const platform::geom::Point& grab) override;
  // A released cotton stays where it is; its table moves it on.
  void stopDrag() override;

  runtime::Ref<tools::display::Marker> marker;
  runtime::Ref<engine::display::Image> tc;
  bool dragEnable = true;
  // Where the finger took the cotton, in its own coordinates.
  runtime::Ref<platform::geom::Point> localPos;

 protected:
  // Adds the invisible touch area, scaled from the "kvd" square and placed at (x, y).
  void addTouchArea(double scaleX, double scaleY, double x, double y);

 private:
  std::string pickUpSound;
};

}  // namespace clinic::items
