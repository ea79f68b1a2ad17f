/*
 * Records the URL of each navigation request in one process-wide list, which takeNavigations hands
 * over whole.
 */
#include "platform/net/navigateToURL.h"

#include "runtime/core/Error.h"

namespace platform::net {

namespace {

std::vector<std::string>& navigations() {
  static std::vector<std::string> list;
  return list;
}

}  // namespace

void navigateToURL(const runtime::Ref<URLRequest>& request, const std::string&) {
  if (!request) runtime::raise<runtime::TypeError>("Parameter request must be non-null.", 2007);
  navigations().push_back(request->url());
}

std::vector<std::string> takeNavigations() {
  // Leaves an empty list behind, so the next call starts afresh.
  return std::exchange(navigations(), {});
}

}  // namespace platform::net
