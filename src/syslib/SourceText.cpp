#include "syslib/SourceText.h"

#include <cstdio>

#include "runtime/DynamicObject.h"
#include "syslib/Serializable.h"

namespace syslib {

using runtime::Value;

std::string SourceText::of(const Value& v) {
  if (v.isString()) return quote(v.asString());
  if (!v.isObject()) return v.toString();
  if (auto* a = v.as<runtime::Array>()) return ofArray(*a);
  if (auto* s = v.as<Serializable>()) return s->toSource();
  if (auto* o = v.as<runtime::DynamicObject>()) return ofObject(*o);
  return v.toString();
}

std::string SourceText::ofArray(const runtime::Array& a) {
  std::string out = "[";
  for (uint32_t i = 0; i < a.length(); ++i) {
    if (i > 0) out += ",";
    out += of(a.get(i));
  }
  return out + "]";
}

std::string SourceText::ofObject(const runtime::DynamicObject& o) {
  std::string out = "{";
  for (const auto& [name, value] : o.entries()) {
    if (out.size() > 1) out += ",";
    out += name + ":" + of(value);
  }
  return out + "}";
}

std::string SourceText::quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace syslib
