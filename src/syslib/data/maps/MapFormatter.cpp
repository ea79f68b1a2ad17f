/*
 * Turns a map into text by pairing its keys and values by index, so the map must give both arrays
 * in the same order.
 */
#include "syslib/data/maps/MapFormatter.h"

#include "syslib/data/Map.h"

namespace syslib::data::maps {

std::string MapFormatter::format(const runtime::Value& value) {
  auto* m = value.as<Map>();
  // Anything but a map gives empty text, while an empty map gives "{}".
  if (!m) return "";
  auto values = m->getValues();
  auto keys = m->getKeys();
  std::string out = "{";
  for (uint32_t i = 0; i < keys->length(); ++i) {
    if (i > 0) out += ",";
    out += keys->get(i).toString() + ":" + values->get(i).toString();
  }
  return out + "}";
}

MapFormatter& formatter() {
  // Made on the first call and shared by later callers.
  static runtime::Ref<MapFormatter> shared = runtime::make<MapFormatter>();
  return *shared;
}

RUNTIME_DEFINE_CLASS(MapFormatter, "system.data.maps::MapFormatter",
                     c.base<runtime::Object>().implements<formatters::Formattable>())

}  // namespace syslib::data::maps
