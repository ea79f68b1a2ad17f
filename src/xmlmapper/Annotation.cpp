/*
 * Registers the class with the runtime, based on runtime::Object.
 */
#include "xmlmapper/Annotation.h"

namespace xmlmapper {

RUNTIME_DEFINE_CLASS(Annotation, "xmlmapper::Annotation", c.base<runtime::Object>())

}  // namespace xmlmapper
