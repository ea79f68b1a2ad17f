/*
 * Picks a random element from an array.
 */
#include "tools/utils/DataUtil.h"

#include <cmath>

#include "runtime/core/Conversions.h"
#include "runtime/core/Random.h"

namespace tools::utils {

runtime::Value DataUtil::randomFromArray(const runtime::Array& array) {
  int32_t index = runtime::toInt32(std::floor(runtime::Random::next() * (array.length() - 0.001)));
  // An empty array gives a slightly negative product, which floor turns into -1. With four
  // elements, a draw of 0.9 gives 3.599 and so index 3.
  if (index < 0) return runtime::Value();
  return array.get(static_cast<uint32_t>(index));
}

}  // namespace tools::utils
