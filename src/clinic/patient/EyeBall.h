#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "clinic/patient/EyeCovers.h"
#include "clinic/scene/ICursorMoveable.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace clinic::patient {

// One eye: the white with the pupil on top, which looks toward the gaze point.
class EyeBall : public engine::display::Sprite, public scene::ICursorMoveable {
  RUNTIME_CLASS
 public:
  explicit EyeBall(bool invert = false);
  // Unregisters from the idle behaviour and stops a running heal.
  void dispose() override;

  void addRed();
  // False when there is no redness or a heal already runs.
  bool healingRed(runtime::Ref<runtime::Function> onComplete = nullptr);
  void healredness();
  void update(const platform::geom::Point& newPosition) override;
  void updateEq(const EyeBall& eyebal);
  void stopHealingRed();

  bool rednessOn = false;
  uint32_t redInt = 0;
  bool invert;
  runtime::Ref<engine::display::Image> blue;
  runtime::Ref<engine::display::Image> red;
  std::string side;
  // The eyelid on this eye's side; the face sets it.
  runtime::Ref<EyeCovers> eyeCover;
  runtime::Ref<runtime::Function> onComplete;
  double dist = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace clinic::patient
