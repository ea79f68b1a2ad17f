/*
 * Builds events about an animation state; the armature is not stored but read from the event's
 * target.
 */
#include "bones/events/AnimationEvent.h"

#include "bones/Armature.h"
#include "bones/animation/AnimationState.h"

namespace bones::events {

AnimationEvent::AnimationEvent(std::string type, bool cancelable)
    : Event(std::move(type), false, cancelable) {}

runtime::Ref<platform::events::Event> AnimationEvent::clone() const {
  auto copy = runtime::make<AnimationEvent>(type(), cancelable());
  // The constructor takes no state, so without this line a clone would lose it.
  copy->animationState = animationState;
  return copy;
}

Armature* AnimationEvent::armature() const {
  return dynamic_cast<Armature*>(target().get());
}

const std::string& AnimationEvent::movementID() const {
  return animationState->name();
}

}  // namespace bones::events
