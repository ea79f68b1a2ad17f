#pragma once

#include "clinic/items/DragItem.h"
#include "clinic/items/pipette/DropsAni.h"
#include "engine/display/Image.h"
#include "tools/display/Marker.h"

namespace clinic::items {

// The ear pipette. Seated at a red ear, each tap squeezes the bulb and lets one drop fall on the
// ear; a fill gives four drops, then the empty pipette goes back to its bottle.
class PipetteDrag : public DragItem {
  RUNTIME_CLASS
 public:
  PipetteDrag();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& p) override;
  void startUsig() override {}
  void stopDrag() override;
  void stopUsig() override {}
  virtual void updateFuid() {}
  virtual void fill();
  // `healredness`: the healing of the ear the pipette is seated at, run by every drop.
  virtual void makeDrops(const runtime::Ref<runtime::Function>& healredness);
  virtual void initDrops();
  virtual void onRelease();
  virtual void onTap();
  virtual void renew();

  bool full = false;
  bool inPlace = false;
  runtime::Ref<pipette::DropsAni> drops;
  runtime::Ref<engine::display::Image> fluid_img;
  runtime::Ref<runtime::Function> healredness;
  runtime::Ref<engine::display::Image> pipt1;
  runtime::Ref<engine::display::Image> pipt3;
  runtime::Ref<tools::display::Marker> marker;

 private:
  void wince();
  void backHome();
};

}  // namespace clinic::items
