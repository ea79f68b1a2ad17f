/*
 * Defines the wrapper's class description; its methods are inline in the header.
 */
#include "xmlmapper/SingleValueConverterWrapper.h"

namespace xmlmapper {

RUNTIME_DEFINE_CLASS(SingleValueConverterWrapper, "xmlmapper::SingleValueConverterWrapper",
                     c.base<runtime::Object>())

}  // namespace xmlmapper
