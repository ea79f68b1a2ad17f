/*
 * Builds the error through the base constructor, then sets its name so that it reports as a
 * ConversionException.
 */
#include "xmlmapper/ConversionException.h"

namespace xmlmapper {

ConversionException::ConversionException(std::string message, int id)
    : Error(std::move(message), id) {
  setName("ConversionException");
}

RUNTIME_DEFINE_CLASS(ConversionException, "xmlmapper::ConversionException",
                     c.base<runtime::Error>().factory<std::string, int>())

}  // namespace xmlmapper
