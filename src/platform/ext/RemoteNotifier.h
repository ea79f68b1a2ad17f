#pragma once

#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace platform::ext {

// Remote notifications: subscribing hands out a device token ("token" RemoteNotificationEvent)
// on a later turn; notifications arrive as "notification" events and problems as "status"
// events. The desktop offers none (no styles, no token); tests set a service that does.
class RemoteNotifier : public events::EventDispatcher {
 public:
  struct Service {
    std::vector<std::string> styles;
    std::string token;
  };

  static std::vector<std::string> supportedNotificationStyles() { return service().styles; }
  // The platform's offer; the default is the desktop's empty one.
  static void setService(Service s) { service() = std::move(s); }

  // Subscribes for the given styles; on a platform without styles nothing happens.
  void subscribe(const std::vector<std::string>& notificationStyles);
  void unsubscribe() { subscribed_ = false; }
  // Hands an incoming notification to the listeners (the platform, or a test, calls it).
  void deliver(const std::vector<std::pair<std::string, std::string>>& data);

 private:
  static Service& service();

  bool subscribed_ = false;
};

}  // namespace platform::ext
