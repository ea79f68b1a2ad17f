/*
 * Registers OperatingSystem as a runtime class derived directly from Object.
 */
#include "syslib/hosts/OperatingSystem.h"

namespace syslib::hosts {

RUNTIME_DEFINE_CLASS(OperatingSystem, "system.hosts::OperatingSystem", c.base<runtime::Object>())

}  // namespace syslib::hosts
