/*
 * Registers the pooling interface with the runtime as `tools.pool::IPoolable`.
 */
#include "tools/pool/IPoolable.h"

namespace tools::pool {

RUNTIME_DEFINE_CLASS(IPoolable, "tools.pool::IPoolable", c.interface())

}  // namespace tools::pool
