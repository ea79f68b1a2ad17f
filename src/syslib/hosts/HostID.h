/*
 * Declares the kinds of host runtime as shared enum constants reached through static accessors.
 */
#pragma once

#include "syslib/Enum.h"

namespace syslib::hosts {

// The kind of host runtime.
class HostID : public Enum {
  RUNTIME_CLASS
 public:
  // Objects built directly are distinct from the shared constants, even with the same number.
  HostID(int value, std::string name) : Enum(value, std::move(name)) {}

  static const runtime::Ref<HostID>& Unknown();
  static const runtime::Ref<HostID>& Flash();
  static const runtime::Ref<HostID>& Air();
  static const runtime::Ref<HostID>& Tamarin();
  static const runtime::Ref<HostID>& RedTamarin();
};

}  // namespace syslib::hosts
