/*
 * Defines the error thrown when the mapper cannot be configured, and registers it with a factory
 * taking message and id.
 */
#include "xmlmapper/InitializationException.h"

namespace xmlmapper {

InitializationException::InitializationException(std::string message, int id)
    : Error(std::move(message), id) {
  // Set after the base constructor has run, so this name is the one that stays.
  setName("InitializationException");
}

RUNTIME_DEFINE_CLASS(InitializationException, "xmlmapper::InitializationException",
                     c.base<runtime::Error>().factory<std::string, int>())

}  // namespace xmlmapper
