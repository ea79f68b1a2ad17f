// A skeleton package: the compressed blocks, then the skeleton and atlas data they hold.
#include "FuzzTarget.h"
#include "bones/objects/DataParser.h"
#include "bones/objects/DecompressedData.h"
#include "bones/objects/SkeletonData.h"
#include "runtime/formats/ByteArray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using bones::objects::DataParser;
  fuzz::expectingRuntimeErrors([&] {
    auto package = runtime::make<runtime::ByteArray>(std::vector<uint8_t>(data, data + size));
    auto blocks = DataParser::decompressData(package);
    fuzz::expectingRuntimeErrors([&] { DataParser::parseData(blocks->bonesData); });
    DataParser::parseTextureAtlas(blocks->textureAtlasData);
  });
  return 0;
}
