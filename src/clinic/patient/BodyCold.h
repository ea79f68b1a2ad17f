#pragma once

#include "clinic/patient/Body.h"
#include "engine/display/Image.h"
#include "tools/display/HitArea.h"

namespace clinic::items {
class ThermometerDrag;
}

namespace clinic::patient {

// The cold case's body: the base body with a sore throat over the torso and, under the left
// arm, the place where the thermometer goes.
class BodyCold : public Body {
  RUNTIME_CLASS
 public:
  BodyCold();

  void create() override;
  // The throat picture fades away.
  void heal();
  // Lifts the left arm for the thermometer.
  void prepare();
  // Lowers the left arm again.
  void resset();
  // Takes the dropped thermometer under the arm and starts its first reading.
  void putThermometer(items::ThermometerDrag* tool);
  void dispose() override;

  runtime::Ref<items::ThermometerDrag> thermometer;
  runtime::Ref<engine::display::Image> gerkle;
  runtime::Ref<engine::display::Image> white;
  runtime::Ref<tools::display::HitArea> hitarea;

 private:
  void tuck();
  void startReading();

  runtime::Ref<tween::TweenTimeline> placing_;
};

}  // namespace clinic::patient
