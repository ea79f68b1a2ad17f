#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <vector>

#include "runtime/core/Object.h"

namespace platform::net {

class HttpTransfer;

// The one curl multi handle. While transfers run, it is polled without blocking in every
// "loads" phase of the loop; no thread of its own.
class HttpClient {
 public:
  static HttpClient& instance();

  void add(HttpTransfer& transfer);
  // Idempotent; the transfer's handle stays readable.
  void remove(HttpTransfer& transfer);

 private:
  HttpClient();
  void poll();

  CURLM* multi_;
  std::vector<runtime::Ref<HttpTransfer>> transfers_;
  uint32_t hookId_ = 0;
};

}  // namespace platform::net
