#pragma once

#include <curl/curl.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/net/Transfer.h"

namespace platform::net {

// A load over HTTP or HTTPS through the shared curl multi handle. Redirects are followed
// (HTTP and HTTPS only, at most 10). Reports, from the loop: "open" at the first poll,
// "progress" for the bytes of each poll, then the status events and "complete" for a 2xx
// status or "ioError" 2032 for any other status, a transport failure or `idleTimeout` without
// any response.
class HttpTransfer : public Transfer {
 public:
  // Raises ArgumentError 2096 for a header (or content type) that cannot be sent verbatim.
  HttpTransfer(URLConnection& connection, const URLRequest& request);
  ~HttpTransfer() override;

  CURL* handle() const { return easy_; }
  // curl is done with the transfer.
  void finished(CURLcode result);
  // Reports what arrived since the last poll, and the end once it has come.
  void pump();

 protected:
  void begin() override;
  void stop() override;

 private:
  static size_t onBody(char* data, size_t size, size_t count, void* self);
  static size_t onHeader(char* data, size_t size, size_t count, void* self);
  void configure(const URLRequest& request);
  void finish();
  double contentLength() const;

  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  std::string url_;
  std::vector<uint8_t> incoming_;
  runtime::Ref<runtime::Array> responseHeaders_;
  std::chrono::steady_clock::time_point lastActivity_;
  std::chrono::duration<double, std::milli> idleTimeout_;
  bool opened_ = false;
  bool done_ = false;
  CURLcode result_ = CURLE_OK;
};

}  // namespace platform::net
