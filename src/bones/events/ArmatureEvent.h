#pragma once

#include <string>

#include "platform/events/Event.h"

namespace bones::events {

// The armature re-stacked its slot displays.
class ArmatureEvent : public platform::events::Event {
 public:
  static constexpr const char* Z_ORDER_UPDATED = "zOrderUpdated";

  explicit ArmatureEvent(std::string type);

  runtime::Ref<Event> clone() const override;
};

}  // namespace bones::events
