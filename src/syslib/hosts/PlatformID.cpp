/*
 * Creates the operating system kinds as shared objects, numbered 0 to 5. Each accessor builds its
 * constant on the first call and returns a reference to that same object from then on. The
 * registration at the end publishes them as static properties through the same accessors, so C++
 * code and runtime lookups see identical objects.
 */
#include "syslib/hosts/PlatformID.h"

namespace syslib::hosts {

// The language guarantees that a function-local static is initialized once, even when several
// threads make the first call together.
const runtime::Ref<PlatformID>& PlatformID::Unknown() {
  static const runtime::Ref<PlatformID> constant = runtime::make<PlatformID>(0, "Unknown");
  return constant;
}

const runtime::Ref<PlatformID>& PlatformID::Web() {
  static const runtime::Ref<PlatformID> constant = runtime::make<PlatformID>(1, "Web");
  return constant;
}

const runtime::Ref<PlatformID>& PlatformID::Windows() {
  static const runtime::Ref<PlatformID> constant = runtime::make<PlatformID>(2, "Windows");
  return constant;
}

const runtime::Ref<PlatformID>& PlatformID::Macintosh() {
  static const runtime::Ref<PlatformID> constant = runtime::make<PlatformID>(3, "Macintosh");
  return constant;
}

const runtime::Ref<PlatformID>& PlatformID::Unix() {
  static const runtime::Ref<PlatformID> constant = runtime::make<PlatformID>(4, "Unix");
  return constant;
}

const runtime::Ref<PlatformID>& PlatformID::Arm() {
  static const runtime::Ref<PlatformID> constant = runtime::make<PlatformID>(5, "Arm");
  return constant;
}

// The property names are written by hand here, so renaming or adding a kind means changing the
// accessor, its text and this list together.
RUNTIME_DEFINE_CLASS(PlatformID, "system.hosts::PlatformID",
                     c.base<Enum>()
                         .staticProperty("Unknown", [] { return runtime::Value(Unknown()); })
                         .staticProperty("Web", [] { return runtime::Value(Web()); })
                         .staticProperty("Windows", [] { return runtime::Value(Windows()); })
                         .staticProperty("Macintosh", [] { return runtime::Value(Macintosh()); })
                         .staticProperty("Unix", [] { return runtime::Value(Unix()); })
                         .staticProperty("Arm", [] { return runtime::Value(Arm()); }))

}  // namespace syslib::hosts
