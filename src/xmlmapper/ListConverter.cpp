/*
 * Reads and writes a ListCollection as a plain run of item elements, one after another. The walk
 * over children and the handling of a single item come from the base class, shared with the other
 * collection converters.
 */
#include "xmlmapper/ListConverter.h"

#include "xmlmapper/ListCollection.h"

namespace xmlmapper {

bool ListConverter::canConvert(Class type) {
  return TypeRegistry::isKind(type, &ListCollection::staticClassInfo());
}

runtime::Value ListConverter::unmarshal(IHierarchicalStreamReader& reader,
                                        IUnmarshallingContext& context) {
  auto result = runtime::make<ListCollection>();
  eachChild(reader, [&] {
    runtime::Value item;
    // An item is added only when readItem reports one, so a skipped child leaves no gap and later
    // items move up.
    if (readItem(reader, context, item)) result->addItem(item);
  });
  return result;
}

void ListConverter::marshal(const runtime::Value& source, IHierarchicalStreamWriter& writer,
                            IMarshallingContext& context) {
  // A source that is not a ListCollection writes nothing and raises no error, unlike in
  // MapConverter.
  if (auto* list = source.as<ListCollection>())
    for (uint32_t i = 0; i < list->length(); ++i) writeItem(list->getItemAt(i), context, writer);
}

RUNTIME_DEFINE_CLASS(ListConverter, "xmlmapper::ListConverter",
                     c.base<AbstractCollectionConverter>())

}  // namespace xmlmapper
