#pragma once

#include "platform/events/EventDispatcher.h"

namespace bones::events {

// The one dispatcher of sound events, shared by all armatures.
class SoundEventManager : public platform::events::EventDispatcher {
 public:
  // IllegalOperationError "Singleton already constructed!" once the instance exists.
  SoundEventManager();

  static const runtime::Ref<SoundEventManager>& getInstance();

 private:
  static runtime::Ref<SoundEventManager>& instance();
};

}  // namespace bones::events
