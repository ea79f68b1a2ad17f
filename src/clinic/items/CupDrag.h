#pragma once

#include "clinic/items/DragItem.h"
#include "engine/display/Image.h"

namespace clinic::items {

// The cold case's cup of hot tea. Held at the mouth the cup tips and the tea drains; the count
// of tea left falls by one per update of the tipping tween.
class CupDrag : public DragItem {
  RUNTIME_CLASS
 public:
  CupDrag();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& touchPoint) override;
  void stopDrag() override;
  void drink();
  void stopDrink();
  void onUpdate();
  void dispose() override;

  bool drinking = false;
  int drinkLevel = 100;
  runtime::Ref<engine::display::Image> tea;

 private:
  void backHome();
};

}  // namespace clinic::items
