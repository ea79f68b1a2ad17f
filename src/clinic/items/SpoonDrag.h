#pragma once

#include "clinic/items/DragItem.h"
#include "engine/display/Image.h"

namespace clinic::items {

// The cold case's spoon of syrup. Held at the mouth the syrup shrinks; a full spoon empties in
// 1.5 s of holding however often the finger moves, and then tells the table.
class SpoonDrag : public DragItem {
  RUNTIME_CLASS
 public:
  SpoonDrag();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& touchPoint) override;
  void stopDrag() override;
  void emptySpoon();
  void stop();
  void dispose() override;

  bool playing = false;
  bool full = true;
  runtime::Ref<engine::display::Image> liq;
  runtime::Ref<runtime::Function> onComplete;

 private:
  void emptied();
};

}  // namespace clinic::items
