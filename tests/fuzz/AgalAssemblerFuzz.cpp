// Shader assembly text. The first byte picks the program type and version, the rest is source.
#include "FuzzTarget.h"
#include "engine/agal/AgalAssembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using engine::agal::AgalAssembler;
  if (size == 0) return 0;
  const char* mode = data[0] & 1 ? AgalAssembler::FRAGMENT : AgalAssembler::VERTEX;
  uint32_t version = 1 + ((data[0] >> 1) & 1);
  fuzz::expectingRuntimeErrors([&] {
    runtime::make<AgalAssembler>()->assemble(mode, std::string(fuzz::text(data + 1, size - 1)),
                                             version, data[0] & 4);
  });
  return 0;
}
