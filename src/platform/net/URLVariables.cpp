/*
 * Converts between query text and dynamic properties. Decoding splits the text into pairs and
 * gathers repeated names into an Array; toString() reverses this by writing one pair per Array
 * element.
 */
#include "platform/net/URLVariables.h"

#include "platform/fs/UrlCoding.h"
#include "runtime/core/Array.h"
#include "runtime/core/Error.h"

namespace platform::net {

using fs::percentDecode;
using fs::percentEncode;

URLVariables::URLVariables(const std::string& source) {
  if (!source.empty()) decode(source);
}

void URLVariables::decode(const std::string& source) {
  size_t start = 0;
  while (start <= source.size()) {
    // The last piece has no "&" after it; the minimum turns "not found" into the end of the text,
    // and `start` then passes the size and ends the loop.
    size_t end = std::min(source.find('&', start), source.size());
    std::string piece = source.substr(start, end - start);
    start = end + 1;
    // Empty pieces are skipped, so "a=1&&b=2" and a trailing "&" are accepted.
    if (piece.empty()) continue;
    size_t eq = piece.find('=');
    // Pairs before the bad piece stay set: "a=1&b" stores `a` and then raises.
    if (eq == std::string::npos) {
      runtime::raise<runtime::Error>(
          "The String passed to URLVariables.decode() must be a URL-encoded query string "
          "containing name/value pairs.",
          2101);
    }
    // Split at the first "=" before decoding, so "k=a=b" gives "a=b" and an encoded "=" in a name
    // does not split it.
    std::string name = percentDecode(piece.substr(0, eq), true);
    runtime::Value value(percentDecode(piece.substr(eq + 1), true));
    // For "a=1&a=2&a=3" the value is first "1", then the Array "1", "2", and then "3" is pushed
    // onto it.
    runtime::Value old = get(name);
    if (old.isUndefined()) {
      set(name, value);
    } else if (auto* list = old.as<runtime::Array>()) {
      list->push(value);
    } else {
      set(name, runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{old, value}));
    }
  }
}

std::string URLVariables::toString() const {
  std::string text;
  auto add = [&text](const std::string& name, const runtime::Value& v) {
    text += (text.empty() ? "" : "&") + percentEncode(name) + "=" + percentEncode(v.toString());
  };
  for (const auto& [name, value] : entries()) {
    if (auto* list = value.as<runtime::Array>()) {
      // An Array of "1" and "2" under `a` becomes "a=1&a=2"; an empty one writes nothing.
      for (uint32_t i = 0; i < list->length(); ++i) add(name, list->get(i));
    } else {
      add(name, value);
    }
  }
  return text;
}

RUNTIME_DEFINE_CLASS(URLVariables, "platform.net::URLVariables",
                     c.base<runtime::DynamicObject>().dynamic().factory<std::string>().method(
                         "decode", &URLVariables::decode))

}  // namespace platform::net
