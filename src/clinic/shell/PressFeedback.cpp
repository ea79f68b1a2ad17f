/*
 * Turns touches on a picture into a scale tween and, when the touch ends, an event from its owner.
 * Only the first touch counts, and phases other than began and ended change nothing.
 */
#include "clinic/shell/PressFeedback.h"

#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchPhase.h"
#include "tween/BasicTween.h"

namespace clinic::shell {

using engine::events::TouchPhase;

void PressFeedback::onTouch(engine::events::TouchEvent& e, engine::display::DisplayObject& picture,
                            engine::display::DisplayObject& owner, double pressed, double resting) {
  auto touches = e.getTouches(&picture);
  // The event may hold no touch on this picture, and front() needs at least one.
  if (touches.empty()) return;
  const std::string& phase = touches.front()->phase();
  runtime::Ref<engine::display::DisplayObject> target(&picture);
  if (phase == TouchPhase::BEGAN) {
    tween::BasicTween::to(target, 0.1, runtime::vars({{"scaleX", pressed}, {"scaleY", pressed}}));
  } else if (phase == TouchPhase::ENDED) {
    tween::BasicTween::to(target, 0.1, runtime::vars({{"scaleX", resting}, {"scaleY", resting}}));
    owner.dispatchEventWith(engine::events::Event::TRIGGERED);
  }
}

}  // namespace clinic::shell
