#pragma once

namespace platform::net {

// The HTTP methods a URLRequest may use.
class URLRequestMethod {
 public:
  static constexpr const char* GET = "GET";
  static constexpr const char* POST = "POST";
};

}  // namespace platform::net
