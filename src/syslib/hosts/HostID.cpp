/*
 * Creates the host kinds as shared objects: each accessor builds its constant on the first call
 * and returns a reference to that same object afterwards. The class registration at the end
 * publishes the objects as static properties by calling the same accessors, so both routes lead to
 * one instance per kind.
 */
#include "syslib/hosts/HostID.h"

namespace syslib::hosts {

// A function-local static is built on first use, so other static initializers may call this
// without depending on link order.
const runtime::Ref<HostID>& HostID::Unknown() {
  static const runtime::Ref<HostID> constant = runtime::make<HostID>(0, "Unknown");
  return constant;
}

const runtime::Ref<HostID>& HostID::Flash() {
  static const runtime::Ref<HostID> constant = runtime::make<HostID>(1, "Flash");
  return constant;
}

const runtime::Ref<HostID>& HostID::Air() {
  static const runtime::Ref<HostID> constant = runtime::make<HostID>(2, "Air");
  return constant;
}

const runtime::Ref<HostID>& HostID::Tamarin() {
  static const runtime::Ref<HostID> constant = runtime::make<HostID>(3, "Tamarin");
  return constant;
}

const runtime::Ref<HostID>& HostID::RedTamarin() {
  static const runtime::Ref<HostID> constant = runtime::make<HostID>(4, "RedTamarin");
  return constant;
}

// A new kind needs an entry here as well as its accessor, or it can't be reached by name on the
// runtime class.
RUNTIME_DEFINE_CLASS(HostID, "system.hosts::HostID",
                     c.base<Enum>()
                         .staticProperty("Unknown", [] { return runtime::Value(Unknown()); })
                         .staticProperty("Flash", [] { return runtime::Value(Flash()); })
                         .staticProperty("Air", [] { return runtime::Value(Air()); })
                         .staticProperty("Tamarin", [] { return runtime::Value(Tamarin()); })
                         .staticProperty("RedTamarin", [] { return runtime::Value(RedTamarin()); }))

}  // namespace syslib::hosts
