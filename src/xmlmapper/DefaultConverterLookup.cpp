/*
 * Chooses a converter for a class by asking the registered ones in list order, and caches each
 * choice. Registration changes that order, so it also drops the cached choices the new converter
 * could take.
 */
#include "xmlmapper/DefaultConverterLookup.h"

#include <algorithm>

namespace xmlmapper {

void DefaultConverterLookup::registerConverter(runtime::Ref<IConverter> converter, int priority) {
  // Only the sign of the priority matters: adding A with 0, B with 5 and C with -1 gives the order
  // B, A, C.
  if (priority < 0)
    converters.push_back(converter);
  else
    converters.insert(converters.begin(), converter);
  // A converter that fails its test leaves the cache as far as it got.
  for (size_t i = 0; i < typeToConverterMap.size();) {
    // After an erase the next entry moves into slot i, so i must not advance.
    if (converter->canConvert(typeToConverterMap[i].first))
      typeToConverterMap.erase(typeToConverterMap.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

IConverter* DefaultConverterLookup::lookupConverterForType(Class type) {
  auto cached = std::find_if(typeToConverterMap.begin(), typeToConverterMap.end(),
                             [&](const auto& entry) { return entry.first == type; });
  if (cached != typeToConverterMap.end()) return cached->second.get();
  Class impl = mapper->defaultImplementationOf(type);
  for (const auto& converter : converters) {
    if (converter->canConvert(impl)) {
      typeToConverterMap.emplace_back(type, converter);
      return converter.get();
    }
  }
  // A failed search is not cached, so a converter registered later can still be found.
  return nullptr;
}

RUNTIME_DEFINE_CLASS(DefaultConverterLookup, "xmlmapper::DefaultConverterLookup",
                     c.base<runtime::Object>())

}  // namespace xmlmapper
