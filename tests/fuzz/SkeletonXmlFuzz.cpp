// Skeleton and texture atlas data in XML form.
#include "FuzzTarget.h"
#include "bones/objects/SkeletonData.h"
#include "bones/objects/XMLDataParser.h"
#include "runtime/formats/XML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::expectingRuntimeErrors([&] {
    auto xml = runtime::XML::parse(fuzz::bytes(data, size));
    // The inner wrapper lets the atlas parser run even when the skeleton parser rejects the
    // document. Only a failure to parse the XML skips both.
    fuzz::expectingRuntimeErrors([&] { bones::objects::XMLDataParser::parseSkeletonData(xml); });
    bones::objects::XMLDataParser::parseTextureAtlasData(*xml, 1);
  });
  return 0;
}
