/*
 * Answers a subscription with the service's device token on a later turn, while incoming
 * notifications are dispatched within the `deliver` call itself. The service is one static shared
 * by all notifiers.
 */
#include "platform/ext/RemoteNotifier.h"

#include "platform/ext/RemoteNotificationEvent.h"
#include "platform/fs/Deferred.h"

namespace platform::ext {

void RemoteNotifier::subscribe(const std::vector<std::string>& notificationStyles) {
  if (service().styles.empty() || notificationStyles.empty()) return;
  subscribed_ = true;
  runtime::Ref<RemoteNotifier> self(this);
  fs::Deferred::post([self, token = service().token] {
    // An `unsubscribe` made before this turn cancels the answer, so the flag is read here again.
    if (!self->subscribed_ || token.empty()) return;
    self->dispatchEvent(runtime::make<RemoteNotificationEvent>(
        RemoteNotificationEvent::TOKEN, RemoteNotificationEvent::Data{}, token));
  });
}

void RemoteNotifier::deliver(const std::vector<std::pair<std::string, std::string>>& data) {
  dispatchEvent(
      runtime::make<RemoteNotificationEvent>(RemoteNotificationEvent::NOTIFICATION, data));
}

RemoteNotifier::Service& RemoteNotifier::service() {
  static Service s;
  return s;
}

}  // namespace platform::ext
