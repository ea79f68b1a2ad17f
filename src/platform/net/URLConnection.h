#pragma once

#include <span>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/net/URLRequest.h"
#include "runtime/core/Array.h"

namespace platform::net {

class Transfer;

// The part URLLoader and URLStream share: one transfer at a time, whose reports become the
// events "open", "progress", "httpStatus", "httpResponseStatus" and then "complete" or
// "ioError", each dispatched from the loop through the application's guard. While a transfer
// runs it keeps its connection alive.
class URLConnection : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  double bytesLoaded() const { return bytesLoaded_; }
  // 0 while the size is unknown.
  double bytesTotal() const { return bytesTotal_; }

  // Reports of the running transfer.
  void transferOpened();
  void transferReceived(std::span<const uint8_t> bytes, double bytesTotal);
  void transferResponded(int status, const runtime::Ref<runtime::Array>& headers,
                         const std::string& responseURL, bool redirected);
  void transferCompleted();
  void transferFailed(const std::string& text, int errorID);

 protected:
  // Out of line: Transfer is incomplete here.
  URLConnection();
  ~URLConnection() override;

  // Drops any transfer under way and starts one for `request` (TypeError 2007 when null);
  // refused requests raise here, everything else is reported from the loop.
  void startTransfer(const runtime::Ref<URLRequest>& request);
  // Drops the transfer under way; it reports nothing more.
  void stopTransfer();
  bool transferring() const;

  // The subclass takes the bytes before "progress" is dispatched.
  virtual void received(std::span<const uint8_t> bytes) = 0;
  // Runs before "complete"; an error it raises is reported and "complete" is not dispatched.
  virtual void completed() {}
  // Runs before "ioError".
  virtual void failed() {}

 private:
  void emit(const runtime::Ref<events::Event>& event);

  runtime::Ref<Transfer> transfer_;
  double bytesLoaded_ = 0;
  double bytesTotal_ = 0;
};

}  // namespace platform::net
