/*
 * Stores the armature in a field because sound events share one dispatcher, so the target does not
 * tell which armature sent them.
 */
#include "bones/events/SoundEvent.h"

#include "bones/Armature.h"
#include "bones/animation/AnimationState.h"

namespace bones::events {

SoundEvent::SoundEvent(std::string type, bool cancelable)
    : Event(std::move(type), false, cancelable) {}

runtime::Ref<platform::events::Event> SoundEvent::clone() const {
  auto copy = runtime::make<SoundEvent>(type(), cancelable());
  copy->armature = armature;
  copy->animationState = animationState;
  copy->sound = sound;
  return copy;
}

}  // namespace bones::events
