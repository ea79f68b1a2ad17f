// Skeleton and texture atlas data in object form, built from JSON text.
#include "FuzzTarget.h"
#include "bones/objects/ObjectDataParser.h"
#include "bones/objects/SkeletonData.h"
#include "runtime/formats/JSON.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::expectingRuntimeErrors([&] {
    runtime::Value object = runtime::JSON::parse(fuzz::text(data, size));
    fuzz::expectingRuntimeErrors(
        [&] { bones::objects::ObjectDataParser::parseSkeletonData(object); });
    bones::objects::ObjectDataParser::parseTextureAtlasData(object, 1);
  });
  return 0;
}
