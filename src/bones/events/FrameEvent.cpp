/*
 * Builds key frame events, whose armature is read from the target and not stored.
 */
#include "bones/events/FrameEvent.h"

#include "bones/Armature.h"
#include "bones/animation/AnimationState.h"

namespace bones::events {

FrameEvent::FrameEvent(std::string type, bool cancelable)
    : Event(std::move(type), false, cancelable) {}

runtime::Ref<platform::events::Event> FrameEvent::clone() const {
  auto copy = runtime::make<FrameEvent>(type(), cancelable());
  // The constructor takes none of these fields, so a newly added one must be copied here too.
  copy->frameLabel = frameLabel;
  copy->bone = bone;
  copy->animationState = animationState;
  return copy;
}

Armature* FrameEvent::armature() const {
  return dynamic_cast<Armature*>(target().get());
}

}  // namespace bones::events
