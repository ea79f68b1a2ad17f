#pragma once

#include <string>
#include <vector>

#include "platform/net/URLRequestHeader.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"

namespace platform::net {

// What to load and how: the address, method, headers, content type, body and idle timeout.
//
// Addresses: "http://" and "https://" go to the network; "app:/", "app-storage:/", "file://"
// and relative paths (read from the resource folder) are local files.
class URLRequest : public runtime::Object {
  RUNTIME_CLASS
 public:
  static constexpr double DEFAULT_IDLE_TIMEOUT = 30000;

  explicit URLRequest(std::string url = "") : url_(std::move(url)) {}

  const std::string& url() const { return url_; }
  void setUrl(std::string url) { url_ = std::move(url); }
  const std::string& method() const { return method_; }
  // "GET" or "POST"; anything else raises ArgumentError 2008.
  void setMethod(const std::string& method);
  // Sent verbatim after the content type; a header with a line break, NUL, or a name that is
  // no token makes `load` raise ArgumentError 2096.
  std::vector<runtime::Ref<URLRequestHeader>>& requestHeaders() { return requestHeaders_; }
  const std::vector<runtime::Ref<URLRequestHeader>>& requestHeaders() const {
    return requestHeaders_;
  }
  // Empty means "application/x-www-form-urlencoded".
  const std::string& contentType() const { return contentType_; }
  void setContentType(std::string type) { contentType_ = std::move(type); }
  // A String, ByteArray or URLVariables: the body of a POST; with GET a String or URLVariables
  // is appended to the address as its query.
  const runtime::Value& data() const { return data_; }
  void setData(runtime::Value data) { data_ = std::move(data); }
  // Milliseconds without any response before an HTTP load fails; 0 or less means the default.
  double idleTimeout() const { return idleTimeout_; }
  void setIdleTimeout(double ms) { idleTimeout_ = ms > 0 ? ms : DEFAULT_IDLE_TIMEOUT; }

 private:
  std::string url_;
  std::string method_ = "GET";
  std::vector<runtime::Ref<URLRequestHeader>> requestHeaders_;
  std::string contentType_;
  runtime::Value data_ = runtime::null;
  double idleTimeout_ = DEFAULT_IDLE_TIMEOUT;
};

}  // namespace platform::net
