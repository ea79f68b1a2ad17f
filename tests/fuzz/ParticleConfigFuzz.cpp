// Particle emitter configuration XML.
#include "CpuTexture.h"
#include "FuzzTarget.h"
#include "engine/extensions/PexParticleSystem.h"
#include "runtime/formats/XML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Parsing and construction share one wrapper, so a runtime error from either the XML or the
  // settings in it ends the input normally.
  fuzz::expectingRuntimeErrors([&] {
    runtime::make<engine::extensions::PexParticleSystem>(
        runtime::XML::parse(fuzz::bytes(data, size)), fuzz::cpuTexture());
  });
  return 0;
}
