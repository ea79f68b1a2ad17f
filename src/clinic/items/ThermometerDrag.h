#pragma once

#include "clinic/items/DragItem.h"
#include "engine/display/Image.h"
#include "tools/display/EImage.h"
#include "tween/TweenTimeline.h"

namespace clinic::items {

// The cold case's cartoon thermometer. Once it is under the patient's arm the table shows the
// course of the fever on it: the liquid rises with a red glow, then falls step by step.
class ThermometerDrag : public DragItem {
  RUNTIME_CLASS
 public:
  ThermometerDrag();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& touchPoint) override;
  void stopDrag() override;
  // Reading step 1 (fever) to 5 (healthy); any other value does nothing.
  void setTemp(int id);
  // Settles the picture once the body holds the thermometer.
  void gotoZero();
  void createVibro();
  void createSmallVibro();

  runtime::Ref<engine::display::Image> blue;
  runtime::Ref<engine::display::Image> red;
  runtime::Ref<tools::display::EImage> top;
  runtime::Ref<engine::display::Image> thermo_liq;
  runtime::Ref<engine::display::Image> thermo_top;
  runtime::Ref<engine::display::Image> mouth;
  runtime::Ref<engine::display::Image> eyes;
  runtime::Ref<tween::TweenTimeline> timeline;

 private:
  void fall(double width, double delay, const char* sound);
  void pulse(const runtime::Ref<engine::display::Image>& glow,
             std::initializer_list<double> alphas);
};

}  // namespace clinic::items
