/*
 * Carries nothing beyond its type, so a clone is rebuilt from that alone.
 */
#include "bones/events/ArmatureEvent.h"

namespace bones::events {

ArmatureEvent::ArmatureEvent(std::string type) : Event(std::move(type)) {}

runtime::Ref<platform::events::Event> ArmatureEvent::clone() const {
  return runtime::make<ArmatureEvent>(type());
}

}  // namespace bones::events
