/*
 * Converts maps to entry elements and back, each entry holding a key item followed by a value
 * item. Reading relies on that order alone.
 */
#include "xmlmapper/MapConverter.h"

#include "runtime/core/Error.h"
#include "syslib/data/maps/HashMap.h"

namespace xmlmapper {

bool MapConverter::canConvert(Class type) {
  return TypeRegistry::isKind(type, &syslib::data::Map::staticClassInfo());
}

runtime::Value MapConverter::unmarshal(IHierarchicalStreamReader& reader,
                                       IUnmarshallingContext& context) {
  // The result is a HashMap, whichever Map implementation was written.
  auto map = runtime::make<syslib::data::maps::HashMap>();
  eachChild(reader, [&] {
    // Declared inside the callback, so position, key and value start afresh for each entry.
    int i = 0;
    runtime::Value key, value;
    eachChild(reader, [&] {
      if (!reader.getCurrent()) runtime::throwNullReference();
      // The first child gives its text as the key, whatever its element name: a key written as the
      // number 5 returns as the string "5". The second child gives the value; further ones are
      // ignored. An entry with one child, or whose value readItem does not deliver, adds nothing.
      if (i == 0) key = reader.getValue();
      if (i == 1 && readItem(reader, context, value)) map->put(key, value);
      ++i;
    });
  });
  return map;
}

void MapConverter::marshal(const runtime::Value& source, IHierarchicalStreamWriter& writer,
                           IMarshallingContext& context) {
  auto* map = source.as<syslib::data::Map>();
  if (!map) runtime::throwNullReference();
  auto keys = map->getKeys();
  for (const runtime::Value& key : keys->items()) {
    writer.startNode("entry");
    writeItem(key, context, writer);
    writeItem(map->get(key), context, writer);
    writer.endNode();
  }
}

RUNTIME_DEFINE_CLASS(MapConverter, "xmlmapper::MapConverter", c.base<AbstractCollectionConverter>())

}  // namespace xmlmapper
