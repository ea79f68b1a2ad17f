/*
 * Runs one HTTP load, from checking the request to the final report. The constructor validates
 * everything first and then fills in the curl handle, so a refused request raises before begin()
 * gives it to HttpClient. Afterwards pump() takes what has arrived, reports it and calls finish()
 * once the end has come. Each report may run listeners that cancel the load, so the steps stop as
 * soon as one returns false.
 */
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
  // Only text that configure() will append to the address is checked. A POST body may hold NUL
  // bytes because it is sent with an explicit size, and a ByteArray never becomes a query.
  const runtime::Value& data = request.data();
  bool query = request.method() != URLRequestMethod::POST && !data.isNullish() &&
               !data.as<runtime::ByteArray>();
  if (request.url().find('\0') != std::string::npos ||
      (query && data.toString().find('\0') != std::string::npos)) {
    runtime::raise<runtime::ArgumentError>("Error #2004: One of the parameters is invalid.", 2004);
  }
}

}  // namespace

HttpTransfer::HttpTransfer(URLConnection& connection, const URLRequest& request)
    : Transfer(connection),
      curl_(std::make_shared<CurlTransfer>()),
      url_(request.url()),
      idleTimeout_(request.idleTimeout()) {
  requireWholeAddress(request);
  URLRequestHeader contentType("Content-Type",
                               request.contentType().empty() ? kFormType : request.contentType());
  // Checked even for a GET, which does not send it. All checks come before the first append, and
  // null entries in the header list are skipped.
  requireSendable(contentType);
  for (const Ref<URLRequestHeader>& h : request.requestHeaders()) {
    if (h) requireSendable(*h);
  }
  if (request.method() == URLRequestMethod::POST) {
    curl_->appendHeader(contentType.name + ": " + contentType.value);
  }
  for (const Ref<URLRequestHeader>& h : request.requestHeaders()) {
    if (h) curl_->appendHeader(h->name + ": " + h->value);
  }
  // curl would otherwise wait for "100 Continue" before sending larger bodies.
  curl_->appendHeader("Expect:");
  configure(request);
}

void HttpTransfer::configure(const URLRequest& request) {
  const runtime::Value& data = request.data();
  // With a ByteArray `text` stays empty, so a GET carrying one leaves the address as it is.
  auto* bytes = data.as<runtime::ByteArray>();
  std::string text = data.isNullish() || bytes ? std::string() : data.toString();
  std::string address = url_;
  CURL* easy = curl_->handle();
  if (request.method() == URLRequestMethod::POST) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_off_t size = bytes ? bytes->length() : static_cast<curl_off_t>(text.size());
    // The size has to be set before the body: curl then copies exactly that many bytes instead of
    // stopping at the first NUL. An empty ByteArray posts the empty `text`.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, size);
    const char* body =
        bytes && size > 0 ? reinterpret_cast<const char*>(bytes->bytes().data()) : text.c_str();
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body);
  } else if (!text.empty()) {
    // Data "b=2" turns "/a" into "/a?b=2" and "/a?x=1" into "/a?x=1&b=2".
    address += (address.find('?') == std::string::npos ? "?" : "&") + text;
  }
  // curl copies the address, so the local string may go away, but it does not copy the header
  // list, which must outlive the handle's use of it.
  curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, curl_->headers());
  // Keeps curl from using signals for its timeouts, which is unsafe in a process with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
}

void HttpTransfer::begin() {
  HttpClient::instance().add(*this);
}

// A listener may cancel during the status events, after finish() has already removed the transfer,
// so this can be the second removal.
void HttpTransfer::stop() {
  HttpClient::instance().remove(*this);
}

void HttpTransfer::pump() {
  Ref<HttpTransfer> self(this);  // a listener may drop the last other reference
  if (cancelled()) return;
  CurlTransfer::News news = curl_->take();
  // A transfer that is already done is never turned into a timeout. With an idleTimeout of 30000,
  // 31 seconds since the last activity end the load, but bytes taken in this same poll are still
  // reported first.
  if (!news.done && std::chrono::steady_clock::now() - news.lastActivity > idleTimeout_) {
    news.done = true;
    news.result = CURLE_OPERATION_TIMEDOUT;
  }
  if (!opened_) {
    // Set before the report so that "open" goes out only once.
    opened_ = true;
    if (!reportOpened()) return;
  }
  if (!news.body.empty() && !reportReceived(news.body, news.bytesTotal)) return;
  if (news.done) finish(news);
}

void HttpTransfer::finish(const CurlTransfer::News& news) {
  // Needed here because the last report clears the connection, after which cancel() returns
  // without calling stop().
  HttpClient::instance().remove(*this);
  // After an idle timeout the HTTP thread may still be using the handle, so this path returns
  // without reading it.
  if (news.result != CURLE_OK) return reportFailed(loadErrorText(2032, url_), 2032);
  // curl is done with the handle: it may be read here.
  CURL* easy = curl_->handle();
  long status = 0, redirects = 0;
  // curl owns this string; it is not freed here.
  char* effective = nullptr;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(easy, CURLINFO_REDIRECT_COUNT, &redirects);
  curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
  auto headers = runtime::make<runtime::Array>();
  for (const auto& [name, value] : news.headers)
    headers->push(runtime::make<URLRequestHeader>(name, value));
  if (!reportResponded(static_cast<int>(status), headers, effective ? effective : url_,
                       redirects > 0)) {
    return;
  }
  // The status events have gone out by now, whatever the status. A 204 completes, while a 404 ends
  // in "ioError", even though its body was already reported as progress.
  if (status >= 200 && status < 300)
    reportCompleted();
  else
    reportFailed(loadErrorText(2032, url_), 2032);
}

}  // namespace platform::net
