#pragma once

#include "clinic/items/DragItem.h"
#include "clinic/items/eyedrops/DropsAni.h"
#include "tools/display/Marker.h"

namespace clinic::items::eyedrops {

// The eye-drop bottle of the free-play tray: held tilted over the grab point, it drips while in
// use and pops up at home after it is let go.
class EyedropsDrag : public DragItem {
  RUNTIME_CLASS
 public:
  EyedropsDrag();

  void startDrag(const platform::geom::Point& point) override;
  void startUsig() override;
  void stopDrag() override;
  void stopUsig() override;
  void dispose() override;

  runtime::Ref<DropsAni> drops;
  // Follows the working tip; shown only when a developer adds it.
  runtime::Ref<tools::display::Marker> marker;

 private:
  void faded();
};

}  // namespace clinic::items::eyedrops
