#pragma once

#include <curl/curl.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/net/CurlTransfer.h"
#include "runtime/core/Object.h"

namespace platform::net {

class HttpTransfer;

// The one curl multi handle, run by an HTTP thread of its own: connecting, TLS set-up and
// transfers never hold up a frame. While transfers run, each "loads" phase of the loop hands
// what arrived to them on the main thread.
class HttpClient {
 public:
  static HttpClient& instance();

  void add(HttpTransfer& transfer);
  // Idempotent; curl lets go of the transfer on its own thread.
  void remove(HttpTransfer& transfer);

 private:
  HttpClient();
  void poll();
  // The HTTP thread.
  void run();
  void applyChanges();

  // Main thread.
  std::vector<runtime::Ref<HttpTransfer>> transfers_;
  uint32_t hookId_ = 0;
  // Shared with the HTTP thread, under the lock.
  std::mutex mutex_;
  std::vector<std::shared_ptr<CurlTransfer>> toAdd_, toRemove_;
  // The HTTP thread's own.
  CURLM* multi_;
  std::vector<std::shared_ptr<CurlTransfer>> running_;
};

}  // namespace platform::net
