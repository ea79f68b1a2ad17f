#pragma once

#include "platform/events/EventDispatcher.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequest.h"

namespace platform::ext {

// Watches whether an address answers: each `start` makes one real request, bounded by the
// request's own idle timeout or else `TIMEOUT_MS`, and a "status" StatusEvent
// ("Service.available" or "Service.unavailable") reports its result.
class URLMonitor : public events::EventDispatcher {
 public:
  // A check that has heard nothing for this long counts as offline: a page waits for it.
  static constexpr double TIMEOUT_MS = 3000;

  explicit URLMonitor(runtime::Ref<net::URLRequest> request);

  bool available() const { return available_; }
  bool running() const { return running_; }
  void start();
  // Drops the check under way; nothing more is reported until the next `start`.
  void stop();

 private:
  void report(bool available);

  runtime::Ref<net::URLRequest> request_;
  runtime::Ref<net::URLLoader> loader_;
  bool available_ = false;
  bool running_ = false;
};

}  // namespace platform::ext
