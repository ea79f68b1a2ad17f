#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform::net {

// The curl side of one HTTP transfer: the easy handle and what arrived on it. The main thread
// sets it up and reads it; the HTTP thread runs it and writes into it. Both hold it, and
// whichever lets go last frees the handle. It holds no objects of the main thread.
class CurlTransfer {
 public:
  using Header = std::pair<std::string, std::string>;
  // What arrived since the last `take`.
  struct News {
    std::vector<uint8_t> body;
    double bytesTotal = 0;  // the announced length, 0 while unknown
    bool done = false;
    CURLcode result = CURLE_OK;
    std::vector<Header> headers;  // of the last response, once done
    std::chrono::steady_clock::time_point lastActivity;
  };

  CurlTransfer();
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Set-up on the main thread, before the HTTP thread has it.
  CURL* handle() const { return easy_; }
  void appendHeader(const std::string& line) {
    headers_ = curl_slist_append(headers_, line.c_str());
  }
  curl_slist* headers() const { return headers_; }

  // The HTTP thread: curl is done with the transfer.
  void finished(CURLcode result);
  // The main thread: the news since the last call.
  News take();

 private:
  static size_t onBody(char* data, size_t size, size_t count, void* self);
  static size_t onHeader(char* data, size_t size, size_t count, void* self);

  CURL* easy_;
  curl_slist* headers_ = nullptr;
  std::mutex mutex_;
  News news_;                            // under the lock
  std::vector<Header> responseHeaders_;  // under the lock
};

}  // namespace platform::net
