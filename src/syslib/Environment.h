#pragma once

#include "syslib/hosts/Host.h"
#include "syslib/hosts/OperatingSystem.h"

namespace syslib {

// Where the library runs, derived from the platform's capability texts on first read and cached.
class Environment : public runtime::Object {
  RUNTIME_CLASS
 public:
  const runtime::Ref<hosts::OperatingSystem>& os();
  const runtime::Ref<hosts::Host>& host();
  std::string newLine() const { return "\n"; }

  // The interpretation of the capability texts.
  static runtime::Ref<hosts::PlatformID> platformIdOf(const std::string& osText);
  static runtime::Ref<Version> hostVersionOf(const std::string& versionText);
  static runtime::Ref<hosts::HostID> hostIdOf(const std::string& playerType);
  static runtime::Ref<hosts::OperatingSystem> operatingSystemOf(const std::string& osText);

 private:
  runtime::Ref<hosts::OperatingSystem> _os;
  runtime::Ref<hosts::Host> _host;
};

// The package constant.
Environment& environment();

}  // namespace syslib
