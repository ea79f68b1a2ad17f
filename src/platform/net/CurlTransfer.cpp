#include "platform/net/CurlTransfer.h"

namespace platform::net {

namespace {

std::string trim(std::string_view s) {
  size_t start = s.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return "";
  size_t end = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(start, end - start + 1));
}

}  // namespace

CurlTransfer::CurlTransfer() : easy_(curl_easy_init()) {
  news_.lastActivity = std::chrono::steady_clock::now();
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
}

CurlTransfer::~CurlTransfer() {
  curl_easy_cleanup(easy_);
  curl_slist_free_all(headers_);
}

size_t CurlTransfer::onBody(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  std::lock_guard lock(t->mutex_);
  t->news_.body.insert(t->news_.body.end(), data, data + size * count);
  t->news_.lastActivity = std::chrono::steady_clock::now();
  curl_off_t length = -1;
  curl_easy_getinfo(t->easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  t->news_.bytesTotal = length > 0 ? static_cast<double>(length) : 0;
  return size * count;
}

size_t CurlTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  std::string_view line(data, size * count);
  std::lock_guard lock(t->mutex_);
  t->news_.lastActivity = std::chrono::steady_clock::now();
  if (line.starts_with("HTTP/")) {
    t->responseHeaders_.clear();  // a new response (after a redirect)
  } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
    t->responseHeaders_.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
  }
  return size * count;
}

void CurlTransfer::finished(CURLcode result) {
  std::lock_guard lock(mutex_);
  news_.done = true;
  news_.result = result;
  news_.headers = std::move(responseHeaders_);
}

CurlTransfer::News CurlTransfer::take() {
  std::lock_guard lock(mutex_);
  News taken = std::move(news_);
  news_ = News{};
  news_.lastActivity = taken.lastActivity;
  news_.bytesTotal = taken.bytesTotal;
  return taken;
}

}  // namespace platform::net
