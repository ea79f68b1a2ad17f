/*
 * Registers AbstractMethodError under its qualified runtime name, with runtime::Error as its base.
 */
#include "engine/errors/AbstractMethodError.h"

#include "runtime/core/ClassInfo.h"

namespace engine::errors {

RUNTIME_DEFINE_CLASS(AbstractMethodError, "engine.errors::AbstractMethodError",
                     c.base<runtime::Error>())

}  // namespace engine::errors
