/*
 * Finds embedded data by key with a linear scan and hands it out as a view, a copied byte array or
 * parsed XML.
 */
#include "clinic/shell/EmbeddedAssets.h"

#include <vector>

#include "runtime/core/Error.h"

namespace clinic::shell {

// An empty span means the key is unknown. A zero-length entry looks the same, so bytes and xml
// raise for both.
std::span<const unsigned char> EmbeddedAssets::find(std::string_view key) {
  for (const Entry& entry : entries()) {
    if (key == entry.key) return {entry.data, entry.size};
  }
  return {};
}

runtime::Ref<runtime::ByteArray> EmbeddedAssets::bytes(std::string_view key) {
  const auto data = find(key);
  if (data.empty()) {
    runtime::raise<runtime::ArgumentError>("Embedded resource not found: " + std::string(key));
  }
  return runtime::make<runtime::ByteArray>(std::vector<uint8_t>(data.begin(), data.end()));
}

runtime::Ref<runtime::XML> EmbeddedAssets::xml(std::string_view key) {
  const auto data = find(key);
  if (data.empty()) {
    runtime::raise<runtime::ArgumentError>("Embedded resource not found: " + std::string(key));
  }
  return runtime::XML::parse(data);
}

}  // namespace clinic::shell
