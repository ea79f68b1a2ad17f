#pragma once

#include <algorithm>
#include <string>

#include "syslib/Equatable.h"

namespace syslib {

// A major.minor.build.revision number packed into 32 bits (4, 4, 8 and 16 bits); every part
// clamps to its width.
class Version : public runtime::Object, public virtual Equatable {
  RUNTIME_CLASS
 public:
  // A single major above 15 with no other part is read as a packed version.
  explicit Version(uint32_t major = 0, uint32_t minor = 0, uint32_t build = 0,
                   uint32_t revision = 0);

  // The first `fields` parts; outside 1 to 4, as many as getFields needs.
  std::string toString(int fields) const;
  std::string toString() const override { return toString(0); }
  uint32_t revision() const { return _revision; }
  void setRevision(uint32_t value) { _revision = std::min(value, _maxRevision); }
  uint32_t build() const { return _build; }
  void setBuild(uint32_t value) { _build = std::min(value, _maxBuild); }
  uint32_t minor() const { return _minor; }
  void setMinor(uint32_t value) { _minor = std::min(value, _maxMinor); }
  int getFields() const;
  uint32_t major() const { return _major; }
  void setMajor(uint32_t value) { _major = std::min(value, _maxMajor); }
  uint32_t packed() const;
  runtime::Value valueOf() const override { return packed(); }
  bool equals(const runtime::Value& o) override;

  static runtime::Ref<Version> fromString(const runtime::Value& value = "",
                                          const std::string& separator = ".");
  static runtime::Ref<Version> fromNumber(double value = 0);

 private:
  void assign(uint32_t major, uint32_t minor, uint32_t build, uint32_t revision);

  uint32_t _major = 0;
  const uint32_t _maxBuild = 255;
  const uint32_t _maxMinor = 15;
  const uint32_t _maxMajor = 15;
  const std::string _separator = ".";
  const uint32_t _maxRevision = 65535;
  uint32_t _build = 0;
  uint32_t _revision = 0;
  uint32_t _minor = 0;
};

}  // namespace syslib
