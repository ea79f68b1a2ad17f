#pragma once

#include <span>
#include <string>

#include "platform/net/URLConnection.h"
#include "platform/net/URLRequest.h"
#include "runtime/core/Array.h"
#include "runtime/core/Object.h"

namespace platform::net {

// One load under way, local or over HTTP. It reports to its connection only from the loop and
// stops reporting once cancelled; between two reports the connection may cancel it.
class Transfer : public runtime::Object {
 public:
  // The transfer for `request`'s address; raises for requests that are refused outright.
  static runtime::Ref<Transfer> start(const URLRequest& request, URLConnection& connection);

  // No further reports; releases what the transfer holds.
  void cancel();

 protected:
  explicit Transfer(URLConnection& connection);
  virtual void begin() = 0;
  virtual void stop() {}

  // Each returns false when the transfer was cancelled (now or before): stop reporting then.
  bool reportOpened();
  bool reportReceived(std::span<const uint8_t> bytes, double bytesTotal);
  bool reportResponded(int status, const runtime::Ref<runtime::Array>& headers,
                       const std::string& responseURL, bool redirected);
  // The last report: the transfer lets go of its connection.
  void reportCompleted();
  void reportFailed(const std::string& text, int errorID);
  bool cancelled() const { return !connection_; }

 private:
  template <class F>
  bool report(F f);

  runtime::Ref<URLConnection> connection_;
};

// "Error #<id>: <what> URL: <url>", the text of load failures.
std::string loadErrorText(int errorID, const std::string& url);

}  // namespace platform::net
