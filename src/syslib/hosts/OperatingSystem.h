/*
 * Holds what is known of an operating system, fixed at construction and handed out by const
 * reference.
 */
#pragma once

#include "syslib/Version.h"
#include "syslib/hosts/PlatformID.h"

namespace syslib::hosts {

// The operating system: its kind, version and own description text.
class OperatingSystem : public runtime::Object {
  RUNTIME_CLASS
 public:
  // The signature may be left out and is then empty.
  OperatingSystem(runtime::Ref<PlatformID> platform, runtime::Ref<Version> version,
                  std::string signature = "")
      : _version(std::move(version)),
        _platform(std::move(platform)),
        _signature(std::move(signature)) {}

  const runtime::Ref<Version>& version() const { return _version; }
  const runtime::Ref<PlatformID>& platform() const { return _platform; }
  // Gives the platform name alone, without version or signature; the platform must not be null
  // because it is dereferenced here.
  std::string toString() const override { return _platform->toString(); }
  const std::string& signature() const { return _signature; }

 private:
  const runtime::Ref<Version> _version;
  const runtime::Ref<PlatformID> _platform;
  const std::string _signature;
};

}  // namespace syslib::hosts
