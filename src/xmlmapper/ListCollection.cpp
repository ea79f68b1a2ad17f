/*
 * Registers the collection under the name "ArrayCollection", not its C++ name, with a factory
 * taking the source array and two accessors.
 */
#include "xmlmapper/ListCollection.h"

namespace xmlmapper {

RUNTIME_DEFINE_CLASS(ListCollection, "ArrayCollection",
                     c.base<runtime::Object>()
                         .factory<runtime::Ref<runtime::Array>>()
                         .accessor("source", &ListCollection::source)
                         .accessor("length", &ListCollection::length))

}  // namespace xmlmapper
