/*
 * Registers Host as a runtime class and answers its debug query from the platform's capabilities.
 */
#include "syslib/hosts/Host.h"

#include "platform/app/Capabilities.h"

namespace syslib::hosts {

bool Host::isDebug() const {
  return platform::app::Capabilities::isDebugger();
}

RUNTIME_DEFINE_CLASS(Host, "system.hosts::Host", c.base<runtime::Object>())

}  // namespace syslib::hosts
