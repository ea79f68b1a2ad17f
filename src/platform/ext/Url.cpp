#include "platform/ext/Url.h"

#include <algorithm>
#include <cctype>

namespace platform::ext {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool validScheme(const std::string& s) {
  return !s.empty() && std::isalpha(static_cast<unsigned char>(s[0])) &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '+' || c == '-' || c == '.';
         });
}

}  // namespace

Url Url::parse(const std::string& address) {
  Url url;
  size_t colon = address.find(':');
  if (colon == std::string::npos || !validScheme(address.substr(0, colon))) return url;
  url.scheme = lower(address.substr(0, colon));
  // An address such as "mailto:x" ends here with its scheme set and its host empty.
  if (address.compare(colon + 1, 2, "//") != 0) return url;
  size_t start = colon + 3;
  std::string authority = address.substr(start, address.find_first_of("/?#", start) - start);
  // The last "@" ends the user part, which must not be taken for the host.
  authority =
      authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
  size_t portAt = authority.rfind(':');
  bool bracketed = !authority.empty() && authority[0] == '[';
  // Colons inside brackets belong to the host: "[::1]" has no port, "[::1]:80" has port "80".
  if (portAt != std::string::npos && (!bracketed || portAt > authority.find(']'))) {
    url.port = authority.substr(portAt + 1);
    authority.resize(portAt);
  }
  url.host = lower(authority);
  return url;
}

}  // namespace platform::ext
