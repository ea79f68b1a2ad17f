/*
 * Works out the operating system and the host from the platform's capability texts. os() and
 * host() read those texts on first use and keep the result in the object, so later calls return
 * the same reference. The static functions do the interpretation and keep no state. A text that
 * matches no known mark yields an Unknown id, not an error.
 */
#include "syslib/Environment.h"

#include <algorithm>

#include "platform/app/Capabilities.h"
#include "syslib/Strings.h"

namespace syslib {

using hosts::HostID;
using hosts::PlatformID;
using platform::app::Capabilities;
using runtime::Ref;

const Ref<hosts::OperatingSystem>& Environment::os() {
  if (!_os) _os = operatingSystemOf(Capabilities::os());
  return _os;
}

const Ref<hosts::Host>& Environment::host() {
  if (!_host) {
    auto id = hostIdOf(Capabilities::playerType());
    _host = runtime::make<hosts::Host>(id, hostVersionOf(Capabilities::version()));
  }
  return _host;
}

Ref<hosts::OperatingSystem> Environment::operatingSystemOf(const std::string& osText) {
  auto platform = platformIdOf(osText);
  // The version is not read from the text: it is 2 for the web platform and 0 for the others.
  auto version = runtime::make<Version>(platform == PlatformID::Web() ? 2u : 0u);
  return runtime::make<hosts::OperatingSystem>(platform, version, osText);
}

Ref<PlatformID> Environment::platformIdOf(const std::string& osText) {
  auto contains = [&osText](std::initializer_list<runtime::Value> marks) {
    return Strings::indexOfAny(osText, runtime::make<runtime::Array>(marks)) >= 0;
  };
  // The first matching group wins, so the order matters: "Linux armv7l" holds marks of two groups
  // and gives Unix, because "Linux" is tested before "arm".
  if (contains({"Windows", "WIN", "win32"})) return PlatformID::Windows();
  if (contains({"Macintosh", "MAC", "Mac OS", "MacOS"})) return PlatformID::Macintosh();
  if (contains({"Linux", "UNIX", "unix"})) return PlatformID::Unix();
  if (contains({"arm"})) return PlatformID::Arm();
  if (contains({"web"})) return PlatformID::Web();
  return PlatformID::Unknown();
}

Ref<Version> Environment::hostVersionOf(const std::string& versionText) {
  auto platformWords = runtime::make<runtime::Array>(
      std::initializer_list<runtime::Value>{"W", "I", "N", "M", "A", "C", "U", "X", " "});
  std::string dotted = Strings::trimStart(versionText, platformWords);
  std::replace(dotted.begin(), dotted.end(), ',', '.');
  return Version::fromString(dotted, ".");
}

Ref<HostID> Environment::hostIdOf(const std::string& playerType) {
  if (playerType == "ActiveX" || playerType == "External" || playerType == "PlugIn" ||
      playerType == "StandAlone")
    return HostID::Flash();
  if (playerType == "Desktop") return HostID::Air();
  if (playerType == "RedTamarin") return HostID::RedTamarin();
  if (playerType == "AVMPlus") return HostID::Tamarin();
  return HostID::Unknown();
}

Environment& environment() {
  static Ref<Environment> shared = runtime::make<Environment>();
  return *shared;
}

RUNTIME_DEFINE_CLASS(Environment, "system::_Environment",
                     c.base<runtime::Object>().accessor("newLine", &Environment::newLine))

}  // namespace syslib
