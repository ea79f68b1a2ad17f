/*
 * Converts arrays by running the base class's item reading and writing over their children and
 * elements in order.
 */
#include "xmlmapper/ArrayConverter.h"

namespace xmlmapper {

bool ArrayConverter::canConvert(Class type) {
  return TypeRegistry::isKind(type, &runtime::Array::staticClassInfo());
}

runtime::Value ArrayConverter::unmarshal(IHierarchicalStreamReader& reader,
                                         IUnmarshallingContext& context) {
  auto result = runtime::make<runtime::Array>();
  eachChild(reader, [&] {
    runtime::Value item;
    // Skipped children leave no gap: of three children with an unknown middle one, the third lands
    // at index 1.
    if (readItem(reader, context, item)) result->push(item);
  });
  return result;
}

void ArrayConverter::marshal(const runtime::Value& source, IHierarchicalStreamWriter& writer,
                             IMarshallingContext& context) {
  // A source that is no array writes nothing.
  if (auto* a = source.as<runtime::Array>())
    for (uint32_t i = 0; i < a->length(); ++i) writeItem(a->get(i), context, writer);
}

RUNTIME_DEFINE_CLASS(ArrayConverter, "xmlmapper::ArrayConverter",
                     c.base<AbstractCollectionConverter>())

}  // namespace xmlmapper
