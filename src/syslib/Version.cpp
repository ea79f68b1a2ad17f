/*
 * Converts a four-part version between separate parts, one 32-bit number and text. Constructor and
 * parsers store parts through the clamping setters, which keeps each part inside its bit field.
 * That lets packed join them by plain shifts, and fromNumber undoes the same layout.
 */
#include "syslib/Version.h"

#include <cfloat>
#include <cmath>

#include "runtime/core/Conversions.h"

namespace syslib {

using runtime::Value;

Version::Version(uint32_t major, uint32_t minor, uint32_t build, uint32_t revision) {
  if (major > _maxMajor && minor == 0 && build == 0 && revision == 0) {
    auto unpacked = fromNumber(major);
    assign(unpacked->major(), unpacked->minor(), unpacked->build(), unpacked->revision());
  } else {
    assign(major, minor, build, revision);
  }
}

void Version::assign(uint32_t major, uint32_t minor, uint32_t build, uint32_t revision) {
  setMajor(major);
  setMinor(minor);
  setBuild(build);
  setRevision(revision);
}

std::string Version::toString(int fields) const {
  if (fields < 1 || fields > 4) fields = getFields();
  const uint32_t parts[] = {_major, _minor, _build, _revision};
  std::string out = std::to_string(parts[0]);
  for (int i = 1; i < fields; ++i) out += _separator + std::to_string(parts[i]);
  return out;
}

int Version::getFields() const {
  return _revision ? 4 : _build ? 3 : _minor ? 2 : 1;
}

uint32_t Version::packed() const {
  // The fields cannot overlap because the setters cap them at 15, 15, 255 and 65535.
  return (_major << 28) | (_minor << 24) | (_build << 16) | _revision;
}

bool Version::equals(const Value& o) {
  auto* v = o.as<Version>();
  return v && v->_major == _major && v->_minor == _minor && v->_build == _build &&
         v->_revision == _revision;
}

runtime::Ref<Version> Version::fromNumber(double value) {
  auto v = runtime::make<Version>();
  if (std::isnan(value) || value <= 0 || value == DBL_MAX || std::isinf(value)) return v;
  uint32_t u = runtime::toUint32(value);
  v->assign(u >> 28, (u >> 24) & 15, (u >> 16) & 255, u & 65535);
  return v;
}

runtime::Ref<Version> Version::fromString(const Value& value, const std::string& separator) {
  auto v = runtime::make<Version>();
  if (value.isNullish() || value.toString().empty()) return v;
  std::string text = value.toString();
  auto part = [](const std::string& piece) { return runtime::toUint32(runtime::parseInt(piece)); };
  if (separator.empty() || text.find(separator) == std::string::npos) {
    // Text without the separator is a major only and is never unpacked: "20" clamps to 15.
    v->setMajor(part(text));
    return v;
  }
  uint32_t parts[4] = {0, 0, 0, 0};
  size_t from = 0;
  // "1.2" fills two parts and leaves the others 0; text after a fourth separator is ignored.
  for (int i = 0; i < 4 && from != std::string::npos; ++i) {
    size_t at = text.find(separator, from);
    parts[i] = part(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    from = at == std::string::npos ? at : at + separator.size();
  }
  v->assign(parts[0], parts[1], parts[2], parts[3]);
  return v;
}

RUNTIME_DEFINE_CLASS(Version, "system::Version",
                     c.base<runtime::Object>()
                         .implements<Equatable>()
                         .factory<uint32_t, uint32_t, uint32_t, uint32_t>()
                         .accessor("major", &Version::major, &Version::setMajor)
                         .accessor("minor", &Version::minor, &Version::setMinor)
                         .accessor("build", &Version::build, &Version::setBuild)
                         .accessor("revision", &Version::revision, &Version::setRevision))

}  // namespace syslib
