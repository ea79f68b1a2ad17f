#pragma once

#include <limits>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "platform/geom/Point.h"
#include "tools/display/EImage.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

// The patient's torso with its two hands: the base of every case's body. The pictures are built
// by `create` once construction has finished, so a case's own `create` runs instead.
class Body : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  static constexpr const char* DEFAULT = "Default";

  Body() = default;
  void initObject() override;
  // Stops the swing so that its timelines end with the body.
  void dispose() override;

  // The healthy look at the end of a visit; the plain body has none.
  virtual void finalbody() {}
  virtual void create();
  // `point` in the body's coordinates; pictures count as their bounding rectangles.
  virtual bool hit(const platform::geom::Point& point);
  // Both hands swing 0.1 rad away from their rest angle and back, 1 s each way, endlessly.
  virtual void startHandsMovemont();
  virtual void stopHandsMovemont();

  runtime::Ref<tween::TweenTimeline> timeLine;
  runtime::Ref<tween::TweenTimeline> timeLine2;
  double startPosR = std::numeric_limits<double>::quiet_NaN();
  double startPosL = std::numeric_limits<double>::quiet_NaN();
  runtime::Ref<engine::display::Image> bodyImg;
  runtime::Ref<tools::display::EImage> leftHandImg;
  runtime::Ref<tools::display::EImage> rightHandImg;
  std::string type;
  std::string curretState = DEFAULT;

 private:
  runtime::Ref<tools::display::EImage> hand(double x, double scaleX);
  static runtime::Ref<tween::TweenTimeline> swing(const runtime::Ref<tools::display::EImage>& hand,
                                                  double away, double rest);
};

}  // namespace clinic::patient
