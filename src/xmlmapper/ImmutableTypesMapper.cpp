/*
 * Registers the class with MapperWrapper as its base, so runtime type checks see a chain link.
 */
#include "xmlmapper/ImmutableTypesMapper.h"

namespace xmlmapper {

RUNTIME_DEFINE_CLASS(ImmutableTypesMapper, "xmlmapper::ImmutableTypesMapper",
                     c.base<MapperWrapper>())

}  // namespace xmlmapper
