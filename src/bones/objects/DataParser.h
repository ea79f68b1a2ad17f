#pragma once

#include "bones/objects/DecompressedData.h"
#include "bones/objects/SkeletonData.h"
#include "runtime/core/DynamicObject.h"

namespace bones::objects {

// Splits and writes skeleton packages, and sends raw skeleton and atlas data to the reader of
// its form. A package is an image file, then the zlib-compressed atlas data and the compressed
// skeleton data, each followed by its compressed length (big-endian 32 bits); it is read from
// its end.
class DataParser {
 public:
  // The most a block inflates to: hundreds of times a real skeleton's data, and a bound on what
  // a small damaged or hostile package can make the reader allocate.
  static constexpr uint32_t kMaxBlockLength = 16u << 20;

  // Cuts `bytes` down to the image in place. Errors: "Nonsupport data!", "Can not decompress
  // zip!", and "Data error!" for anything that fails while the blocks are read.
  static runtime::Ref<DecompressedData> decompressData(
      const runtime::Ref<runtime::ByteArray>& bytes);
  // A package with both blocks in object (AMF 3) form.
  static runtime::Ref<runtime::ByteArray> compressData(
      const runtime::Value& bonesData, const runtime::Value& textureAtlasData,
      const runtime::Ref<runtime::ByteArray>& textureDataBytes);
  static runtime::Ref<SkeletonData> parseData(const runtime::Value& rawData);
  // Region name → Rectangle, with the atlas name under "__name".
  static runtime::Ref<runtime::DynamicObject> parseTextureAtlas(const runtime::Value& rawData,
                                                                double scale = 1);

 private:
  // Inflates the last block of `bytes` into `block`, cuts it and its length off `bytes`, and
  // returns its content.
  static runtime::Value takeLastBlock(runtime::ByteArray& bytes, runtime::ByteArray& block);
  static void appendBlock(runtime::ByteArray& output, const runtime::Value& data);
};

}  // namespace bones::objects
