/*
 * Turns a collection into text through its array and each element's own toString, using one shared
 * stateless formatter. Elements 1 and 2 give "{1,2}", and an empty collection gives "{}".
 */
#include "syslib/data/collections/CollectionFormatter.h"

#include "syslib/data/Collection.h"

namespace syslib::data::collections {

std::string CollectionFormatter::format(const runtime::Value& value) {
  auto* c = value.as<Collection>();
  // A value that is not a Collection gives empty text, without braces.
  if (!c) return "";
  std::string out = "{";
  if (c->size() != 0) {
    auto a = c->toArray();
    for (uint32_t i = 0; i < a->length(); ++i) {
      if (i > 0) out += ",";
      out += a->get(i).toString();
    }
  }
  return out + "}";
}

CollectionFormatter& formatter() {
  static runtime::Ref<CollectionFormatter> shared = runtime::make<CollectionFormatter>();
  return *shared;
}

RUNTIME_DEFINE_CLASS(CollectionFormatter, "system.data.collections::CollectionFormatter",
                     c.base<runtime::Object>().implements<formatters::Formattable>())

}  // namespace syslib::data::collections
