#pragma once

#include <string>

namespace platform::ext {

// The parts of an absolute address that decide where it may go: scheme and host lower-cased,
// the port as written. Anything that is no "scheme://authority..." address leaves host empty.
struct Url {
  std::string scheme;
  std::string host;
  std::string port;

  static Url parse(const std::string& address);
  // Host and port together, as compared between two addresses.
  std::string authority() const { return port.empty() ? host : host + ":" + port; }
};

}  // namespace platform::ext
