#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/net/CurlTransfer.h"
#include "platform/net/Transfer.h"

namespace platform::net {

// A load over HTTP or HTTPS through the shared curl multi handle on the HTTP thread. Redirects
// are followed (HTTP and HTTPS only, at most 10). Reports, from the loop: "open" at the first
// poll, "progress" for the bytes of each poll, then the status events and "complete" for a 2xx
// status or "ioError" 2032 for any other status, a transport failure or `idleTimeout` without
// any response.
class HttpTransfer : public Transfer {
 public:
  // Raises ArgumentError 2096 for a header (or content type) that cannot be sent verbatim.
  HttpTransfer(URLConnection& connection, const URLRequest& request);

  const std::shared_ptr<CurlTransfer>& curl() const { return curl_; }
  // Reports what arrived since the last poll, and the end once it has come.
  void pump();

 protected:
  void begin() override;
  void stop() override;

 private:
  void configure(const URLRequest& request);
  void finish(const CurlTransfer::News& news);

  std::shared_ptr<CurlTransfer> curl_;
  std::string url_;
  std::chrono::duration<double, std::milli> idleTimeout_;
  bool opened_ = false;
};

}  // namespace platform::net
