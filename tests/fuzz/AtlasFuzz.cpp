// Texture atlas XML: regions, frames and the lookups by name.
#include "CpuTexture.h"
#include "FuzzTarget.h"
#include "engine/textures/TextureAtlas.h"
#include "runtime/formats/XML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::expectingRuntimeErrors([&] {
    auto atlas = runtime::make<engine::textures::TextureAtlas>(
        fuzz::cpuTexture(), runtime::XML::parse(fuzz::bytes(data, size)));
    // Each name the atlas reports is looked up both ways. All steps share one wrapper, so a
    // runtime error ends the input there and the remaining steps are skipped.
    for (const std::string& name : atlas->getNames()) {
      atlas->getTexture(name);
      atlas->getFrame(name);
    }
    atlas->dispose();
  });
  return 0;
}
