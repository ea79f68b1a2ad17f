/*
 * Owns the current transfer and turns its reports into events, keeping the byte counts on the way.
 * Subclass hooks run before the matching event, so listeners find the data already stored.
 * Listeners may close or restart the load at any point, which is why the transfer pointer is
 * cleared before the final events and checked again between the two status events.
 */
#include "platform/net/URLConnection.h"

#include "platform/app/Application.h"
#include "platform/events/HTTPStatusEvent.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/events/ProgressEvent.h"
#include "platform/net/Transfer.h"
#include "runtime/core/Error.h"

namespace platform::net {

using events::Event;
using runtime::Ref;

URLConnection::URLConnection() = default;
URLConnection::~URLConnection() = default;

void URLConnection::startTransfer(const Ref<URLRequest>& request) {
  // Checked before stopTransfer(), so a null request leaves the running load alone.
  if (!request) runtime::raise<runtime::TypeError>("Parameter request must be non-null.", 2007);
  stopTransfer();
  bytesLoaded_ = bytesTotal_ = 0;
  // If start() raises, the old transfer is already gone and none is stored, so transferring() is
  // false.
  transfer_ = Transfer::start(*request, *this);
}

void URLConnection::stopTransfer() {
  // The member is emptied first, while the local reference keeps the transfer alive until cancel()
  // returns.
  if (Ref<Transfer> t = std::exchange(transfer_, nullptr)) t->cancel();
}

bool URLConnection::transferring() const {
  return transfer_ != nullptr;
}

void URLConnection::emit(const Ref<Event>& event) {
  app::Application::guard([&] { dispatchEvent(event); });
}

void URLConnection::transferOpened() {
  emit(runtime::make<Event>(Event::OPEN));
}

void URLConnection::transferReceived(std::span<const uint8_t> bytes, double bytesTotal) {
  // Chunks of 1000 and 500 bytes from a 1500-byte resource give progress of 1000, then 1500, out
  // of 1500.
  bytesLoaded_ += static_cast<double>(bytes.size());
  bytesTotal_ = bytesTotal;
  app::Application::guard([&] { received(bytes); });
  emit(runtime::make<events::ProgressEvent>(events::ProgressEvent::PROGRESS, false, false,
                                            bytesLoaded_, bytesTotal_));
}

void URLConnection::transferResponded(int status, const Ref<runtime::Array>& headers,
                                      const std::string& responseURL, bool redirected) {
  // Kept for comparison only and never dereferenced. After a close the member is null, and after a
  // restart it is another transfer; either way the second status event must not go out.
  Transfer* current = transfer_.get();
  for (const char* type :
       {events::HTTPStatusEvent::HTTP_STATUS, events::HTTPStatusEvent::HTTP_RESPONSE_STATUS}) {
    auto event = runtime::make<events::HTTPStatusEvent>(type, false, false, status, redirected);
    event->setResponseHeaders(headers);
    event->setResponseURL(responseURL);
    emit(event);
    if (transfer_.get() != current) return;  // closed or restarted by a listener
  }
}

void URLConnection::transferCompleted() {
  // Cleared before the listeners run, so a load started from "complete" is not wiped out
  // afterwards.
  transfer_ = nullptr;
  // Hook and event share one guard call: an error in completed() leaves the lambda before the
  // dispatch.
  app::Application::guard([this] {
    completed();
    dispatchEvent(runtime::make<Event>(Event::COMPLETE));
  });
}

void URLConnection::transferFailed(const std::string& text, int errorID) {
  transfer_ = nullptr;
  // Runs before the event so that listeners see the subclass's updated state, such as URLStream no
  // longer being connected.
  app::Application::guard([this] { failed(); });
  emit(runtime::make<events::IOErrorEvent>(events::IOErrorEvent::IO_ERROR, false, false, text,
                                           errorID));
}

RUNTIME_DEFINE_CLASS(URLConnection, "platform.net::URLConnection",
                     c.base<events::EventDispatcher>()
                         .accessor("bytesLoaded", &URLConnection::bytesLoaded)
                         .accessor("bytesTotal", &URLConnection::bytesTotal))

}  // namespace platform::net
