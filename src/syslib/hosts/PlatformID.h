/*
 * Declares the kinds of operating system as shared enum constants reached through static
 * accessors.
 */
#pragma once

#include "syslib/Enum.h"

namespace syslib::hosts {

// The kind of operating system.
class PlatformID : public Enum {
  RUNTIME_CLASS
 public:
  // Building an object directly adds a separate instance; code that compares references should use
  // the accessors below.
  PlatformID(int value, std::string name) : Enum(value, std::move(name)) {}

  static const runtime::Ref<PlatformID>& Unknown();
  static const runtime::Ref<PlatformID>& Web();
  static const runtime::Ref<PlatformID>& Windows();
  static const runtime::Ref<PlatformID>& Macintosh();
  static const runtime::Ref<PlatformID>& Unix();
  static const runtime::Ref<PlatformID>& Arm();
};

}  // namespace syslib::hosts
