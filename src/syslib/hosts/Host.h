/*
 * Joins the kind and version of a host runtime, both fixed at construction, into one text.
 */
#pragma once

#include "syslib/Version.h"
#include "syslib/hosts/HostID.h"

namespace syslib::hosts {

// The host runtime: its kind and version.
class Host : public runtime::Object {
  RUNTIME_CLASS
 public:
  Host(runtime::Ref<HostID> id, runtime::Ref<Version> version)
      : _version(std::move(version)), _id(std::move(id)) {}

  // Asks the platform on each call; the id and version held here play no part.
  bool isDebug() const;
  const runtime::Ref<Version>& version() const { return _version; }
  const runtime::Ref<HostID>& id() const { return _id; }
  // "Air 0.9.255.152".
  std::string toString() const override { return _id->toString() + " " + _version->toString(4); }

 private:
  // Neither reference may be null, because toString dereferences both.
  const runtime::Ref<Version> _version;
  const runtime::Ref<HostID> _id;
};

}  // namespace syslib::hosts
