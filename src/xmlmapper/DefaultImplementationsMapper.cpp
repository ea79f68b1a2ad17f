/*
 * Swaps declared types for their implementations when objects are made, and back again when they
 * are named. Types without an entry go to the wrapped mapper unchanged.
 */
#include "xmlmapper/DefaultImplementationsMapper.h"

namespace xmlmapper {

void DefaultImplementationsMapper::addDefaultImplementation(Class defaultImplementation,
                                                            Class ofType) {
  // If one implementation serves two types, both still lead to it, but it is written under the
  // type added last.
  typeToImpl[ofType] = defaultImplementation;
  implToType[defaultImplementation] = ofType;
}

std::string DefaultImplementationsMapper::serializedClass(Class type) {
  auto it = implToType.find(type);
  return MapperWrapper::serializedClass(it != implToType.end() ? it->second : type);
}

Class DefaultImplementationsMapper::defaultImplementationOf(Class type) {
  auto it = typeToImpl.find(type);
  return it != typeToImpl.end() ? it->second : MapperWrapper::defaultImplementationOf(type);
}

RUNTIME_DEFINE_CLASS(DefaultImplementationsMapper, "xmlmapper::DefaultImplementationsMapper",
                     c.base<MapperWrapper>())

}  // namespace xmlmapper
