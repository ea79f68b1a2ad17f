/*
 * Turns strings, dates, arrays and plain objects into esl literals. Arrays and objects send their
 * members through `nested` back to the shared serializer, which makes the process recursive, and
 * `layout` then joins the finished parts. Line breaks and indentation come from the shared
 * serializer's settings at the moment of joining.
 */
#include "syslib/serializers/esl/BuiltinSerializer.h"

#include <cstdio>

#include "runtime/core/Conversions.h"
#include "syslib/Environment.h"
#include "syslib/serializers/esl/EslSerializer.h"

namespace syslib::serializers::esl {

using runtime::Value;

std::string BuiltinSerializer::emitString(const std::string& value) {
  std::u16string out = u"\"";
  for (char16_t c : runtime::toUtf16(value)) {
    if (c >= 256) {
      // Six characters and the terminator fit, since a unit has at most four hex digits.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(c));
      out += runtime::toUtf16(hex);
      continue;
    }
    switch (c) {
      case u'\b':
        out += u"\\b";
        break;
      case u'\t':
        out += u"\\t";
        break;
      case u'\n':
        out += u"\\n";
        break;
      case u'\v':
        out += u"\\v";
        break;
      case u'\f':
        out += u"\\f";
        break;
      case u'\r':
        out += u"\\r";
        break;
      case u'"':
        out += u"\\\"";
        break;
      case u'\'':
        out += u"\\'";
        break;
      case u'\\':
        out += u"\\\\";
        break;
      default:
        out += c;
    }
  }
  return runtime::toUtf8(out + u"\"");
}

std::string BuiltinSerializer::emitDate(const runtime::Date& value) {
  double fields[] = {value.getFullYear(),    value.getMonth(),   value.getDate(),
                     value.getHours(),       value.getMinutes(), value.getSeconds(),
                     value.getMilliseconds()};
  // Zeros are dropped from the end only, down to year, month and day: 2020,0,15,10,30,0,0 is
  // written as 2020,0,15,10,30, while 2020,0,15,0,30,0,0 keeps its zero hour.
  size_t count = 7;
  while (count > 3 && fields[count - 1] == 0) --count;
  std::string out = "new Date(";
  for (size_t i = 0; i < count; ++i) out += (i ? "," : "") + runtime::numberToString(fields[i]);
  return out + ")";
}

std::string BuiltinSerializer::emitArray(const runtime::Array& value) {
  std::vector<std::string> parts;
  for (uint32_t i = 0; i < value.length(); ++i) parts.push_back(nested(value.get(i)));
  return layout("[", parts, "]");
}

std::string BuiltinSerializer::emitObject(const runtime::Object& value) {
  std::vector<std::string> parts;
  // Only plain objects have enumerable properties of their own.
  if (auto* o = dynamic_cast<const runtime::DynamicObject*>(&value))
    for (const auto& [name, v] : o->entries()) parts.push_back(name + ":" + nested(v));
  // An object that is not a plain one has no parts and comes out as an empty pair of braces.
  return layout("{", parts, "}");
}

std::string BuiltinSerializer::nested(const Value& value) {
  if (value.isUndefined()) return "undefined";
  if (value.isNull()) return "null";
  // The guard must stay in scope until the nested `serialize` has returned.
  EslSerializer::Nested level(esl());
  return esl().serialize(value);
}

// Compact output gives [1,2]. Pretty output puts an indented line break before and after the
// opening bracket, after each comma and before the closing bracket.
std::string BuiltinSerializer::layout(const std::string& open,
                                      const std::vector<std::string>& parts,
                                      const std::string& close) {
  EslSerializer& shared = esl();
  std::string separator = ",";
  std::string text = open;
  std::string lineBreak;
  if (shared.prettyPrinting()) {
    lineBreak = environment().newLine();
    for (int i = 0; i < shared.prettyIndent(); ++i) lineBreak += shared.indentor();
    separator += lineBreak;
    text = lineBreak + open + lineBreak;
  }
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
  return text + lineBreak + close;
}

}  // namespace syslib::serializers::esl
