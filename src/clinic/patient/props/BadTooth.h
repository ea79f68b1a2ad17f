#pragma once

#include "clinic/patient/props/ITooth.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"
#include "signals/Signal.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient::props {

// The loose, decayed tooth of the open mouth. It is cleaned like the others; after the
// injection it wobbles and can be pulled: it comes loose once pulled far enough along its +x,
// follows the finger and goes into the table's bin on release.
class BadTooth : public engine::display::Sprite, public ITooth {
  RUNTIME_CLASS
 public:
  BadTooth();
  // Also ends the wobble and its pending restart.
  void dispose() override;

  void createVibro();
  void resset();
  void onTouch(engine::events::TouchEvent* event);
  void removeImages();
  void clean() override;
  void stopCleaning() override;
  void clean2() override {}
  void stopCleaning2() override {}
  bool isClean() const override { return _isClean; }
  void setIsClean(bool value) override { _isClean = value; }

  bool removed = false;
  bool toothremoved = false;
  bool _isClean = false;
  runtime::Ref<engine::display::Sprite> splinter;
  runtime::Ref<platform::geom::Point> localPos;
  runtime::Ref<engine::display::Sprite> img;
  runtime::Ref<engine::display::Image> bck;
  runtime::Ref<engine::display::Image> wound;
  runtime::Ref<engine::display::Image> smile;
  runtime::Ref<engine::display::Image> yelow;
  runtime::Ref<tween::TweenTimeline> timeline;
  double moveState = 0;
  double maxPull = 12;
  runtime::Ref<signals::Signal> onRemove;

 private:
  void createSplinter();
  void pulled(const platform::geom::Point& p);
  void comeLoose();
  void released();

  // One function for the pending wobble restart, so that coming loose can cancel it.
  runtime::Ref<runtime::Function> restart_;
};

}  // namespace clinic::patient::props
