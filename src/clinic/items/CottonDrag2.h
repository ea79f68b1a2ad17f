#pragma once

#include <string>

#include "clinic/items/DragItem.h"
#include "engine/display/Image.h"
#include "tools/display/Marker.h"

namespace clinic::items {

// A cotton pad of the ear case. It lies invisible on its cup until picked up, takes a little wax
// with every wipe and, when full, opens the bin's lid.
class CottonDrag2 : public DragItem {
  RUNTIME_CLASS
 public:
  CottonDrag2();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& grab) override;
  // A released pad stays where it is; its table moves it on.
  void stopDrag() override;
  virtual void useStick(const std::string&) {}
  virtual void movetozero() {}
  // One wipe; false once the pad is full.
  virtual bool addDirt();

  runtime::Ref<tools::display::Marker> marker;
  runtime::Ref<engine::display::Image> tc;
  runtime::Ref<engine::display::Image> stic_dirt;
  bool dragEnable = true;
  bool ready = true;
  // Where the finger took the pad, in the pad's own coordinates.
  runtime::Ref<platform::geom::Point> localPos;
};

}  // namespace clinic::items
