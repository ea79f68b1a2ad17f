#pragma once

#include <cstdint>
#include <string>

#include "runtime/formats/ByteArray.h"

namespace bones::testing {

// A small PNG of one colour (ARGB).
runtime::Ref<runtime::ByteArray> pngBytes(int width, int height, uint32_t argb);
// A zlib block holding UTF-8 text.
runtime::Ref<runtime::ByteArray> textBlock(const std::string& text);
// image + atlas block + its length + skeleton block + its length.
runtime::Ref<runtime::ByteArray> package(const runtime::ByteArray& image,
                                         const runtime::ByteArray& atlasBlock,
                                         const runtime::ByteArray& skeletonBlock);

// Skeleton data of version 2.3 with every element and attribute the reader knows.
extern const char* const kSkeletonXml;
// Atlas data for a 32 × 16 image with the regions "hand" and "head".
extern const char* const kAtlasXml;

}  // namespace bones::testing
