/*
 * Runs one availability check at a time: `start` drops any earlier loader and loads the request
 * anew, and the first answer goes through `report`, which ends the check.
 */
#include "platform/ext/URLMonitor.h"

#include "platform/events/IOErrorEvent.h"
#include "platform/ext/StatusEvent.h"

namespace platform::ext {

URLMonitor::URLMonitor(runtime::Ref<net::URLRequest> request) : request_(std::move(request)) {
  if (request_->idleTimeout() == net::URLRequest::DEFAULT_IDLE_TIMEOUT)
    request_->setIdleTimeout(TIMEOUT_MS);
}

void URLMonitor::start() {
  stop();
  running_ = true;
  loader_ = runtime::make<net::URLLoader>();
  // The listeners hold the monitor and the monitor holds the loader; `stop` and `report` break
  // that circle by letting go of the loader.
  runtime::Ref<URLMonitor> self(this);
  loader_->addEventListener(events::Event::COMPLETE,
                            runtime::fn([self](events::Event*) { self->report(true); }));
  loader_->addEventListener(events::IOErrorEvent::IO_ERROR,
                            runtime::fn([self](events::Event*) { self->report(false); }));
  loader_->load(request_);
}

void URLMonitor::stop() {
  running_ = false;
  if (!loader_) return;
  loader_->close();
  loader_->removeAllEventListeners();
  loader_ = nullptr;
}

void URLMonitor::report(bool available) {
  // The state is settled before the event goes out, so a listener may call `start` again.
  loader_ = nullptr;
  running_ = false;
  available_ = available;
  dispatchEvent(runtime::make<StatusEvent>(
      StatusEvent::STATUS, available ? "Service.available" : "Service.unavailable", "status"));
}

}  // namespace platform::ext
