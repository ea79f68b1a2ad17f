/*
 * Registers AbstractClassError under its qualified runtime name, with runtime::Error as its base.
 */
#include "engine/errors/AbstractClassError.h"

#include "runtime/core/ClassInfo.h"

namespace engine::errors {

RUNTIME_DEFINE_CLASS(AbstractClassError, "engine.errors::AbstractClassError",
                     c.base<runtime::Error>())

}  // namespace engine::errors
