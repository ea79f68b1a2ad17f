#pragma once

#include "clinic/items/DragItem.h"
#include "engine/display/Image.h"
#include "engine/events/TouchEvent.h"
#include "signals/Signal.h"

namespace clinic::items {

// The anaesthetic syringe. First an ordinary tool, dropped on its outline in the open mouth;
// then the mouth owns it, its needle grows and the plunger alone takes touches: pushed to its
// end it reports `onEmpty`, fades and disposes itself.
class SyringeDrag : public DragItem {
  RUNTIME_CLASS
 public:
  SyringeDrag();
  // Also stops listening to the plunger and ends its own tweens.
  void dispose() override;

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& grab) override;
  void stopDrag() override;
  void moveDent();
  // Brings the graphic back, opaque, onto the tool's origin; nothing calls it.
  void movetozero();
  void initSecontAction();
  void onTouch(engine::events::TouchEvent* e);
  void gotoZero();

  bool isMoveable = true;
  runtime::Ref<engine::display::Image> dent;
  runtime::Ref<engine::display::Image> mov;
  runtime::Ref<platform::geom::Point> localPos;
  runtime::Ref<engine::display::Image> liquid;
  runtime::Ref<engine::display::Image> moske;
  runtime::Ref<engine::display::Image> top;
  runtime::Ref<signals::Signal> onEmpty;
  double moveState = 0;

 private:
  void atHome();
  void pushed(double pos);
  void emptied();
};

}  // namespace clinic::items
