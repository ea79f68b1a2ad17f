/*
 * Keeps the installed services in a function-local static, made on first use; install destroys the
 * previous object, so references from current must not outlive it.
 */
#include "clinic/shell/Services.h"

#include <memory>

#include "clinic/shell/ComponentServices.h"

namespace clinic::shell {

namespace {

std::unique_ptr<Services>& installed() {
  static std::unique_ptr<Services> s = std::make_unique<ComponentServices>();
  return s;
}

}  // namespace

Services& Services::current() {
  return *installed();
}

void Services::install(std::unique_ptr<Services> services) {
  installed() = services ? std::move(services) : std::make_unique<ComponentServices>();
}

}  // namespace clinic::shell
