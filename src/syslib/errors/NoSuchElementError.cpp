/*
 * Builds the error ArrayListIterator raises when asked to step past either end, under its own
 * name.
 */
#include "syslib/errors/NoSuchElementError.h"

namespace syslib::errors {

NoSuchElementError::NoSuchElementError(std::string message, int id)
    : Error(std::move(message), id) {
  setName("NoSuchElementError");
}

RUNTIME_DEFINE_CLASS(NoSuchElementError, "system.errors::NoSuchElementError",
                     c.base<runtime::Error>())

}  // namespace syslib::errors
