// Bitmap font XML: characters, kerning and the font's metrics.
#include "CpuTexture.h"
#include "FuzzTarget.h"
#include "engine/text/BitmapFont.h"
#include "runtime/formats/XML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::expectingRuntimeErrors([&] {
    auto font = runtime::make<engine::text::BitmapFont>(
        fuzz::cpuTexture(), runtime::XML::parse(fuzz::bytes(data, size)));
    // Ids 0 to 127 are requested whatever the XML defines, so lookups of characters the font lacks
    // are exercised as well as hits.
    for (int id = 0; id < 128; ++id) font->getChar(id);
    font->dispose();
  });
  return 0;
}
