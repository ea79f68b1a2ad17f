#pragma once

#include "platform/events/Event.h"

namespace platform::ext {

// A web view is about to go to `location`; preventing the event keeps the page where it is.
class LocationChangeEvent : public events::Event {
 public:
  static constexpr const char* LOCATION_CHANGING = "locationChanging";
  static constexpr const char* LOCATION_CHANGE = "locationChange";

  LocationChangeEvent(std::string type, std::string location)
      : Event(type, false, type == LOCATION_CHANGING), location_(std::move(location)) {}

  const std::string& location() const { return location_; }
  runtime::Ref<events::Event> clone() const override {
    return runtime::make<LocationChangeEvent>(type(), location_);
  }

 private:
  std::string location_;
};

}  // namespace platform::ext
