#pragma once

#include "clinic/items/DragItem.h"
#include "engine/display/Image.h"

namespace clinic::items {

// The cast bandage of the X-ray case: a roll on the table, an arm cast while held, or a leg
// cast for the character with the broken leg. Dropped on the limb, the body takes it over.
class GypsDrag : public DragItem {
  RUNTIME_CLASS
 public:
  GypsDrag();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& grab) override;
  void stopDrag() override;
  // The picture eases back to its resting pose once the body holds the cast.
  void gotoZero();

  runtime::Ref<engine::display::Image> bandage;

 private:
  void showTexture(const char* name);
};

}  // namespace clinic::items
