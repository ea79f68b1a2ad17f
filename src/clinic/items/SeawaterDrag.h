#pragma once

#include "clinic/items/DragItem.h"
#include "engine/display/Image.h"
#include "engine/extensions/PexParticleSystem.h"

namespace clinic::items {

// The cold case's sea-water nose spray. Dropped on the nose it is seated in the nostril; each
// accepted tap then pumps one spray and lets the nose heal a step.
class SeawaterDrag : public DragItem {
  RUNTIME_CLASS
 public:
  SeawaterDrag();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& touchPoint) override;
  void stopDrag() override;
  void gotoZero();
  // Arms the seated bottle for taps.
  void startSpray();
  void onTaphandler();
  void stopSpray();
  void movePoint();
  // Also gives up its tap registration and its pending pump calls.
  void dispose() override;

  bool started = false;
  bool active = false;
  runtime::Ref<engine::extensions::PexParticleSystem> prt;
  runtime::Ref<engine::display::Image> top;
  runtime::Ref<engine::display::Image> spray;

 private:
  void release();
};

}  // namespace clinic::items
