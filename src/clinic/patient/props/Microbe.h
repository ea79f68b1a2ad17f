#pragma once

#include <cstdint>

#include "bones/Armature.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"
#include "signals/Signal.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient::props {

// A germ on a stalk in the open mouth. It peeks in and out; pulled far enough away from its
// root it comes loose, follows the finger and bursts.
class Microbe : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  explicit Microbe(int id);
  // Also takes its armature off the world clock and ends the peeking.
  void dispose() override;

  void createMushroom();
  void createActions();
  void onTouch(engine::events::TouchEvent* event);
  // Turns the germ's +x axis towards `point` (parent coordinates).
  void updateRotation(const platform::geom::Point& point);
  void makeExplosion();

  int id;
  uint32_t color = 0;
  bool removed = false;
  bool exploded = false;
  runtime::Ref<engine::display::Sprite> mushroom;
  runtime::Ref<engine::display::Image> stem;
  runtime::Ref<engine::display::Sprite> armatureClip;
  runtime::Ref<platform::geom::Point> localPos;
  runtime::Ref<tween::TweenTimeline> timeline;
  double moveState = 0;
  double startRotatation = 0;
  double maxPull = 50;
  runtime::Ref<signals::Signal> onRemove;

 private:
  void pulled(const platform::geom::Point& z);
  void comeLoose();
  void springBack();
  void leaveClock();

  runtime::Ref<bones::Armature> armature_;
};

}  // namespace clinic::patient::props
