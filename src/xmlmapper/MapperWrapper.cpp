/*
 * Finds a link by class, walking from this one inward.
 */
#include "xmlmapper/MapperWrapper.h"

#include "runtime/core/Reflect.h"

namespace xmlmapper {

IMapper* MapperWrapper::lookupMapperOfType(Class type) {
  // A null type matches no wrapper, so the question runs on to the innermost mapper.
  if (type && runtime::isInstance(runtime::Value(this), *type)) return this;
  return wrapped->lookupMapperOfType(type);
}

RUNTIME_DEFINE_CLASS(MapperWrapper, "xmlmapper::MapperWrapper", c.base<runtime::Object>())

}  // namespace xmlmapper
