/*
 * Passes conversion calls on to a single MapperEngine, which the constructor creates through
 * init().
 */
#include "xmlmapper/XmlMapper.h"

namespace xmlmapper {

XmlMapper& XmlMapper::instance() {
  // The static reference keeps the facade alive after the first call.
  static runtime::Ref<XmlMapper> shared = runtime::adopt(new XmlMapper());
  return *shared;
}

XmlMapper::XmlMapper() {
  init();
}

void XmlMapper::init() {
  _mapperEngine = runtime::make<MapperEngine>(this, nullptr, nullptr);
}

runtime::Ref<runtime::XML> XmlMapper::toXML(const runtime::Value& object,
                                            const std::optional<std::string>& forcedType) {
  // Only a missing type takes the default path; an empty string still counts as forced.
  if (!forcedType) return _mapperEngine->toXML(object);
  return _mapperEngine->toCustomTypedXML(object, forcedType);
}

runtime::Value XmlMapper::fromXML(runtime::Ref<runtime::XML> xmlObject) {
  return _mapperEngine->fromXML(xmlObject);
}

RUNTIME_DEFINE_CLASS(XmlMapper, "xmlmapper::XmlMapper", c.base<runtime::Object>())

}  // namespace xmlmapper
