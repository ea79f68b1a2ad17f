#pragma once

#include <string>

#include "clinic/items/DragItem.h"
#include "engine/display/MovieClip.h"
#include "tools/display/Marker.h"

namespace clinic::items {

// The plaster box: it always offers one plaster of the current colour, which peels off while
// it is dragged. After every drop the box comes back with the next of five colours.
class PlasterDarg : public DragItem {
  RUNTIME_CLASS
 public:
  PlasterDarg();

  void makeGraphics() override;
  void createNewPaslter();
  void startDrag(const platform::geom::Point& touchPoint) override;
  void stopDrag() override;
  // Also takes the plaster clip off the juggler.
  void dispose() override;

  runtime::Ref<tools::display::Marker> marker;
  runtime::Ref<platform::geom::Point> touchPoint;
  // The table's drop callback, run after the box's return instead of at the drop.
  runtime::Ref<runtime::Function> onstt;
  runtime::Ref<engine::display::MovieClip> mc;
  std::string sound;

  // The colour counter runs on across visits; `texture` is the stuck plaster of the colour.
  struct Colour {
    int id = 0;
    std::string texture;
  };
  static Colour& colour();

 private:
  void returned();
  void dropClip();
};

}  // namespace clinic::items
