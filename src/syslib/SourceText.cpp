/*
 * Turns a value into literal text by recursion: of() picks the form by the value's kind, and
 * ofArray() and ofObject() call it again for their contents.
 */
#include "syslib/SourceText.h"

#include "runtime/core/DynamicObject.h"
#include "runtime/formats/JSON.h"
#include "syslib/Serializable.h"

namespace syslib {

using runtime::Value;

std::string SourceText::of(const Value& v) {
  if (v.isString()) return quote(v.asString());
  if (!v.isObject()) return v.toString();
  if (auto* a = v.as<runtime::Array>()) return ofArray(*a);
  // Tested before DynamicObject, so an object that is both writes its own toSource() form.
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
    // A size above 1 means a member already follows the opening brace.
    if (out.size() > 1) out += ",";
    out += name + ":" + of(value);
  }
  return out + "}";
}

std::string SourceText::quote(const std::string& s) { return runtime::JSON::quote(s); }

}  // namespace syslib
