#pragma once

#include <string>

#include "platform/events/Event.h"

namespace bones {
class Armature;
namespace animation {
class AnimationState;
}
}  // namespace bones

namespace bones::events {

// The life of an animation state: fading in and out, start, passes and completion.
class AnimationEvent : public platform::events::Event {
 public:
  static constexpr const char* FADE_IN = "fadeIn";
  static constexpr const char* FADE_OUT = "fadeOut";
  static constexpr const char* START = "start";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* LOOP_COMPLETE = "loopComplete";
  static constexpr const char* FADE_IN_COMPLETE = "fadeInComplete";
  static constexpr const char* FADE_OUT_COMPLETE = "fadeOutComplete";
  static constexpr const char* MOVEMENT_CHANGE = FADE_IN;

  explicit AnimationEvent(std::string type, bool cancelable = false);

  runtime::Ref<Event> clone() const override;
  // The target when it is an armature, else null.
  Armature* armature() const;
  // The state's name; the null-reference error without a state.
  const std::string& movementID() const;

  runtime::Ref<animation::AnimationState> animationState;
};

}  // namespace bones::events
