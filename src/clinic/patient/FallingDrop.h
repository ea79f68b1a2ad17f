#pragma once

#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

// A drop that swells from a speck, runs down and falls: the common motion of tears and sweat.
class FallingDrop : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  // Stops the motion for good.
  void dispose() override;
  // Starts falling once; later calls do nothing until the drop stops.
  void start();
  virtual void startAni() = 0;

  bool started = false;
  runtime::Ref<tween::TweenTimeline> timeline;
  runtime::Ref<engine::display::Image> drop;

 protected:
  // One fall: swell to `scale` in `swell` s, run down to `runY` plus up to 20 in `run` s, then
  // fall to `fallY` in `fall` s after up to `fallDelay` s, fading when `fadeOut`.
  struct Path {
    double startX, startY, startRotation;
    double swell, scale;
    double run, runY;
    double fall, fallY, fallDelay;
    bool fadeOut;
  };

  explicit FallingDrop(const std::string& picture);
  // Puts the drop back at its start and builds the timeline on the first fall; later falls
  // replay it after `replayDelay` s.
  void fallFrom(const Path& path, runtime::Ref<runtime::Function> done, double replayDelay = 0);
};

}  // namespace clinic::patient
