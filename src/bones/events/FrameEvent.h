#pragma once

#include <string>

#include "platform/events/Event.h"

namespace bones {
class Armature;
class Bone;
namespace animation {
class AnimationState;
}
}  // namespace bones

namespace bones::events {

// A key frame with an event label, of a clip's own frame list or of a bone's timeline.
class FrameEvent : public platform::events::Event {
 public:
  static constexpr const char* ANIMATION_FRAME_EVENT = "animationFrameEvent";
  static constexpr const char* BONE_FRAME_EVENT = "boneFrameEvent";
  static constexpr const char* MOVEMENT_FRAME_EVENT = ANIMATION_FRAME_EVENT;

  explicit FrameEvent(std::string type, bool cancelable = false);

  runtime::Ref<Event> clone() const override;
  // The target when it is an armature, else null.
  Armature* armature() const;

  std::string frameLabel;
  runtime::Ref<Bone> bone;
  runtime::Ref<animation::AnimationState> animationState;
};

}  // namespace bones::events
