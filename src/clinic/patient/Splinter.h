#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

// A splinter in the zoomed hand. Pulled along its own axis it stretches the wound and comes
// loose at `maxPull`; then it follows the finger and goes into the bin when let go. Released
// before that it springs back. Now and then it wobbles.
class Splinter : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  // The reactions to the splinters pulled before the last, in turn from the table's counter on.
  static constexpr const char* kReactions[] = {"syosena_nustebusi", "eJaustukasEue",
                                               "syosena_nustebusi", "eSypsosi"};

  Splinter();
  // Ends the wobble for good.
  void dispose() override;

  virtual void createActions();
  virtual void onTouch(engine::events::TouchEvent* event);
  virtual void createVibro();
  virtual void resset();
  virtual void createSplinter();

  bool removed = false;
  runtime::Ref<engine::display::Sprite> splinter;
  runtime::Ref<platform::geom::Point> localPos;
  runtime::Ref<engine::display::Image> wound;
  runtime::Ref<engine::display::Image> img;
  runtime::Ref<tween::TweenTimeline> timeline;
  double moveState = 0;
  double maxPull = 12;

 private:
  void pullTo(const platform::geom::Point& p);
  void released();
  void comeLoose();
  void endWobble();

  // One function for the pending wobble restart, so that coming loose can cancel it.
  runtime::Ref<runtime::Function> restart_;
};

}  // namespace clinic::patient
