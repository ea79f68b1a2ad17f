/*
 * Registers the load options with the runtime: a factory taking the policy-file flag, and both
 * fields as plain variables.
 */
#include "platform/display/LoaderContext.h"

namespace platform::display {

RUNTIME_DEFINE_CLASS(LoaderContext, "platform.display::LoaderContext",
                     c.factory<bool>()
                         .variable("checkPolicyFile", &LoaderContext::checkPolicyFile)
                         .variable("imageDecodingPolicy", &LoaderContext::imageDecodingPolicy))

}  // namespace platform::display
