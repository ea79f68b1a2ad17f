/*
 * Registers the converter with a factory that takes no arguments.
 */
#include "xmlmapper/NullConverter.h"

namespace xmlmapper {

RUNTIME_DEFINE_CLASS(NullConverter, "xmlmapper::NullConverter", c.base<runtime::Object>().factory())

}  // namespace xmlmapper
