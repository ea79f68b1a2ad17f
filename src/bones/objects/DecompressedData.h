#pragma once

#include <string>

#include "runtime/core/Value.h"
#include "runtime/formats/ByteArray.h"

namespace bones::objects {

// The parts of a skeleton package: skeleton data and atlas data (an XML document or a decoded
// object each) and the image file's bytes.
class DecompressedData : public runtime::Object {
 public:
  DecompressedData(runtime::Value bonesData, runtime::Value textureAtlasData,
                   runtime::Ref<runtime::ByteArray> textureBytes);

  // Releases the three data fields; the type stays.
  void dispose();

  std::string textureBytesDataType;  // "swf", "png", "jpg" or "atf"
  runtime::Value bonesData;
  runtime::Value textureAtlasData;
  runtime::Ref<runtime::ByteArray> textureBytes;
};

}  // namespace bones::objects
