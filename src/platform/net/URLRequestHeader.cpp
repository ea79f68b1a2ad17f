/*
 * Decides whether a header can be sent unchanged and registers its two fields.
 */
#include "platform/net/URLRequestHeader.h"

namespace platform::net {

bool URLRequestHeader::isSendable() const {
  auto clean = [](const std::string& s) {
    // The length 3 is required; without it the string would end before the NUL.
    return s.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
  };
  // Colons and blanks are barred from the name only: "X-A" with value "b: c" passes, "X A" does
  // not.
  return !name.empty() && name.find_first_of(": \t") == std::string::npos && clean(name) &&
         clean(value);
}

RUNTIME_DEFINE_CLASS(URLRequestHeader, "platform.net::URLRequestHeader",
                     c.base<runtime::Object>()
                         .factory<std::string, std::string>()
                         .variable("name", &URLRequestHeader::name)
                         .variable("value", &URLRequestHeader::value))

}  // namespace platform::net
