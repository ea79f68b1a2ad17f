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

// A key frame that names a sound; the runtime plays nothing itself.
class SoundEvent : public platform::events::Event {
 public:
  static constexpr const char* SOUND = "sound";

  explicit SoundEvent(std::string type, bool cancelable = false);

  runtime::Ref<Event> clone() const override;

  runtime::Ref<Armature> armature;
  runtime::Ref<animation::AnimationState> animationState;
  std::string sound;
};

}  // namespace bones::events
