#include "platform/net/HttpTransfer.h"

#include "platform/net/HttpClient.h"
#include "platform/net/URLRequestMethod.h"
#include "platform/net/URLVariables.h"
#include "runtime/core/Error.h"
#include "runtime/formats/ByteArray.h"

namespace platform::net {

using runtime::Ref;

namespace {

constexpr const char* kFormType = "application/x-www-form-urlencoded";

void requireSendable(const URLRequestHeader& header) {
  if (!header.isSendable()) {
    runtime::raise<runtime::ArgumentError>(
        "The HTTP request header " + header.name + " cannot be set.", 2096);
  }
}

// libcurl takes the address as a C string: a NUL would cut it and load another address.
void requireWholeAddress(const URLRequest& request) {
  const runtime::Value& data = request.data();
  bool query = request.method() != URLRequestMethod::POST && !data.isNullish() &&
               !data.as<runtime::ByteArray>();
  if (request.url().find('\0') != std::string::npos ||
      (query && data.toString().find('\0') != std::string::npos)) {
    runtime::raise<runtime::ArgumentError>("Error #2004: One of the parameters is invalid.", 2004);
  }
}

std::string trim(std::string_view s) {
  size_t start = s.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return "";
  size_t end = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(start, end - start + 1));
}

}  // namespace

HttpTransfer::HttpTransfer(URLConnection& connection, const URLRequest& request)
    : Transfer(connection),
      url_(request.url()),
      responseHeaders_(runtime::make<runtime::Array>()),
      idleTimeout_(request.idleTimeout()) {
  requireWholeAddress(request);
  URLRequestHeader contentType("Content-Type",
                               request.contentType().empty() ? kFormType : request.contentType());
  requireSendable(contentType);
  for (const Ref<URLRequestHeader>& h : request.requestHeaders()) {
    if (h) requireSendable(*h);
  }
  easy_ = curl_easy_init();
  if (request.method() == URLRequestMethod::POST) {
    headers_ = curl_slist_append(headers_, (contentType.name + ": " + contentType.value).c_str());
  }
  for (const Ref<URLRequestHeader>& h : request.requestHeaders()) {
    if (h) headers_ = curl_slist_append(headers_, (h->name + ": " + h->value).c_str());
  }
  // curl would otherwise wait for "100 Continue" before sending larger bodies.
  headers_ = curl_slist_append(headers_, "Expect:");
  configure(request);
}

HttpTransfer::~HttpTransfer() {
  curl_easy_cleanup(easy_);
  curl_slist_free_all(headers_);
}

void HttpTransfer::configure(const URLRequest& request) {
  const runtime::Value& data = request.data();
  auto* bytes = data.as<runtime::ByteArray>();
  std::string text = data.isNullish() || bytes ? std::string() : data.toString();
  std::string address = url_;
  if (request.method() == URLRequestMethod::POST) {
    curl_easy_setopt(easy_, CURLOPT_POST, 1L);
    curl_off_t size = bytes ? bytes->length() : static_cast<curl_off_t>(text.size());
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, size);
    const char* body =
        bytes && size > 0 ? reinterpret_cast<const char*>(bytes->bytes().data()) : text.c_str();
    curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, body);
  } else if (!text.empty()) {
    address += (address.find('?') == std::string::npos ? "?" : "&") + text;
  }
  curl_easy_setopt(easy_, CURLOPT_URL, address.c_str());
  curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HttpTransfer::onHeader);
  curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
}

size_t HttpTransfer::onBody(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<HttpTransfer*>(self);
  t->incoming_.insert(t->incoming_.end(), data, data + size * count);
  t->lastActivity_ = std::chrono::steady_clock::now();
  return size * count;
}

size_t HttpTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<HttpTransfer*>(self);
  std::string_view line(data, size * count);
  t->lastActivity_ = std::chrono::steady_clock::now();
  if (line.starts_with("HTTP/")) {
    t->responseHeaders_ = runtime::make<runtime::Array>();  // a new response (after a redirect)
  } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
    t->responseHeaders_->push(
        runtime::make<URLRequestHeader>(trim(line.substr(0, colon)), trim(line.substr(colon + 1))));
  }
  return size * count;
}

void HttpTransfer::begin() {
  lastActivity_ = std::chrono::steady_clock::now();
  HttpClient::instance().add(*this);
}

void HttpTransfer::stop() {
  HttpClient::instance().remove(*this);
}

void HttpTransfer::finished(CURLcode result) {
  done_ = true;
  result_ = result;
}

double HttpTransfer::contentLength() const {
  curl_off_t length = -1;
  curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  return length > 0 ? static_cast<double>(length) : 0;
}

void HttpTransfer::pump() {
  Ref<HttpTransfer> self(this);  // a listener may drop the last other reference
  if (cancelled()) return;
  if (!done_ && std::chrono::steady_clock::now() - lastActivity_ > idleTimeout_) {
    finished(CURLE_OPERATION_TIMEDOUT);
  }
  if (!opened_) {
    opened_ = true;
    if (!reportOpened()) return;
  }
  if (!incoming_.empty()) {
    std::vector<uint8_t> bytes = std::exchange(incoming_, {});
    if (!reportReceived(bytes, contentLength())) return;
  }
  if (done_) finish();
}

void HttpTransfer::finish() {
  HttpClient::instance().remove(*this);
  if (result_ != CURLE_OK) return reportFailed(loadErrorText(2032, url_), 2032);
  long status = 0, redirects = 0;
  char* effective = nullptr;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(easy_, CURLINFO_REDIRECT_COUNT, &redirects);
  curl_easy_getinfo(easy_, CURLINFO_EFFECTIVE_URL, &effective);
  if (!reportResponded(static_cast<int>(status), responseHeaders_, effective ? effective : url_,
                       redirects > 0)) {
    return;
  }
  if (status >= 200 && status < 300)
    reportCompleted();
  else
    reportFailed(loadErrorText(2032, url_), 2032);
}

}  // namespace platform::net
