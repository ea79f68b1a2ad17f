/*
 * Carries both kinds of notification news in one event type, told apart by the type string; the
 * field that does not belong to the kind stays empty.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/events/Event.h"

namespace platform::ext {

// A device token ("token", `tokenId`) or an incoming notification ("notification", `data`).
class RemoteNotificationEvent : public events::Event {
 public:
  static constexpr const char* TOKEN = "token";
  static constexpr const char* NOTIFICATION = "notification";
  using Data = std::vector<std::pair<std::string, std::string>>;

  RemoteNotificationEvent(std::string type, Data data = {}, std::string tokenId = "")
      : Event(std::move(type)), data_(std::move(data)), tokenId_(std::move(tokenId)) {}

  // Pairs in a vector keep their order and any repeated key.
  const Data& data() const { return data_; }
  const std::string& tokenId() const { return tokenId_; }
  // A field added later must be passed here too, or clones lose it.
  runtime::Ref<events::Event> clone() const override {
    return runtime::make<RemoteNotificationEvent>(type(), data_, tokenId_);
  }

 private:
  Data data_;
  std::string tokenId_;
};

}  // namespace platform::ext
