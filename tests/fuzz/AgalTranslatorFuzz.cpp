// Shader byte code to GLSL. The first two bytes give the vertex program's share of the rest.
#include <algorithm>

#include "FuzzTarget.h"
#include "platform/gpu/AgalTranslator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t rest = size - 2;
  size_t vertex = std::min<size_t>(data[0] | (data[1] << 8), rest);
  fuzz::expectingRuntimeErrors([&] {
    platform::gpu::AgalTranslator::translate(fuzz::bytes(data + 2, vertex),
                                             fuzz::bytes(data + 2 + vertex, rest - vertex));
  });
  return 0;
}
