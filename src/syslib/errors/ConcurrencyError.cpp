/*
 * Builds the error ArrayListIterator raises when its list has changed unexpectedly, under its own
 * name.
 */
#include "syslib/errors/ConcurrencyError.h"

namespace syslib::errors {

ConcurrencyError::ConcurrencyError(std::string message, int id) : Error(std::move(message), id) {
  setName("ConcurrencyError");
}

RUNTIME_DEFINE_CLASS(ConcurrencyError, "system.errors::ConcurrencyError", c.base<runtime::Error>())

}  // namespace syslib::errors
