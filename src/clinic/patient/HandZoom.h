#pragma once

#include <vector>

#include "clinic/patient/Galls.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "platform/display/BitmapData.h"
#include "tools/display/ParticleSystem.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

// The close-up of the patient's hand in the splinters case, beside the patient: splinters and
// leaves to pull out, dirt spots to spray clean and places for plasters. It twitches now and
// then. The pictures are built by `create` once construction has finished, so a subclass's own
// `create` runs instead.
class HandZoom : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  HandZoom() = default;
  void initObject() override;
  // Also ends the twitches and the foam.
  void dispose() override;

  virtual void create();
  virtual void moveHand();
  virtual void stopHand();
  virtual void stop();
  // `point` in the close-up's coordinates: over the mask the foam shows there and cleans.
  virtual bool hit(const platform::geom::Point& point);
  virtual void drawFoam2(const platform::geom::Point& point);
  // Shifts the close-up a little against the gaze point `local` (in the patient's space).
  virtual void followGaze(const platform::geom::Point& local);

  double addY() const { return _addY; }
  void setAddY(double value) { _addY = value; }

  double _addY = 0;
  double addX = 0;
  runtime::Ref<engine::display::Image> image;
  runtime::Ref<platform::display::BitmapData> bdata;
  runtime::Ref<tools::display::ParticleSystem> prt;
  std::vector<Galls::Record> gallArr;
  bool allCleared = false;
  runtime::Ref<tween::TweenTimeline> timeLine;
};

}  // namespace clinic::patient
