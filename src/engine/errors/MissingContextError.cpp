/*
 * Registers MissingContextError under its qualified runtime name, with runtime::Error as its base.
 */
#include "engine/errors/MissingContextError.h"

#include "runtime/core/ClassInfo.h"

namespace engine::errors {

RUNTIME_DEFINE_CLASS(MissingContextError, "engine.errors::MissingContextError",
                     c.base<runtime::Error>())

}  // namespace engine::errors
