/*
 * Makes the default constructor raise, so the class serves only as a holder of constants.
 */
#include "engine/text/TextFieldAutoSize.h"

#include "engine/errors/AbstractClassError.h"
#include "runtime/core/Error.h"

namespace engine::text {

TextFieldAutoSize::TextFieldAutoSize() {
  runtime::raise<errors::AbstractClassError>("Cannot instantiate abstract class");
}

}  // namespace engine::text
