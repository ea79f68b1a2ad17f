#pragma once

#include <optional>

#include "xmlmapper/MapperEngine.h"

namespace xmlmapper {

// The mapper's front: one facade for the process, made on first use.
class XmlMapper : public runtime::Object {
  RUNTIME_CLASS
 public:
  static XmlMapper& instance();

  // Without a forced type the object is written under its class's element name.
  runtime::Ref<runtime::XML> toXML(const runtime::Value& object,
                                   const std::optional<std::string>& forcedType = std::nullopt);
  runtime::Value fromXML(runtime::Ref<runtime::XML> xmlObject);
  MapperEngine& engine() { return *_mapperEngine; }

 private:
  XmlMapper();
  void init();

  runtime::Ref<MapperEngine> _mapperEngine;
};

}  // namespace xmlmapper
