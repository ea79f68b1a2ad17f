#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ext/RemoteNotificationEvent.h"
#include "platform/ext/RemoteNotifier.h"
#include "platform/ext/StatusEvent.h"

namespace components {

// Registers the device for remote notifications and posts each device token to the push
// service's installations resource. Answers and notifications are only traced; the token, the
// keys and the answer's body never are. Without both keys nothing is posted.
class PushNotificationsParse {
 public:
  static constexpr const char* DEVICE_IOS = "ios";
  static constexpr const char* DEVICE_ANDROID = "android";

  // A given channel list (even an empty one) replaces the default one.
  static void init(const std::string& device, const std::string& appid,
                   const std::string& restapikey,
                   std::optional<std::vector<std::string>> channels = std::nullopt);
  // Sends the installation record of one token.
  static void install(const std::string& tokenId);

  // The push service's REST host, before "/1/installations"; tests point it at a local server.
  static std::string& restHost();
  static runtime::Ref<platform::ext::RemoteNotifier> remoteNot();
  // Forgets the settings and the subscription, as at program start (tests).
  static void reset();

 private:
  struct State {
    std::string device;
    std::string appid;
    std::string restapikey;
    std::vector<std::string> channels{"iosas"};
    runtime::Ref<platform::ext::RemoteNotifier> remoteNot;
  };
  static State& state();

  static void tokenHandler(platform::ext::RemoteNotificationEvent* e);
  static void notificationHandler(platform::ext::RemoteNotificationEvent* e);
  static void statusHandler(platform::ext::StatusEvent* e);
};

}  // namespace components
