#pragma once

#include <string>
#include <vector>

#include "platform/net/URLRequest.h"

namespace platform::net {

// Opening a page outside the application: this platform has no browser to hand it to, so the
// request's address is only recorded (TypeError 2007 for a null request).
void navigateToURL(const runtime::Ref<URLRequest>& request, const std::string& window = "");
// The addresses recorded since the last call, oldest first.
std::vector<std::string> takeNavigations();

}  // namespace platform::net
