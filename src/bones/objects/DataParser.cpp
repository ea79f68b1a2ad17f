/*
 * Takes skeleton packages apart from the end, puts them together in the matching order, and picks
 * the XML or object reader for raw data. Unpacking removes the skeleton block, then the atlas
 * block, and what remains of the byte array is the image.
 */
#include "bones/objects/DataParser.h"

#include "bones/objects/ObjectDataParser.h"
#include "bones/objects/XMLDataParser.h"
#include "bones/utils/BytesType.h"
#include "bones/utils/checkBytesTailisXML.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"

namespace bones::objects {

using runtime::ByteArray;
using runtime::make;
using runtime::Ref;
using runtime::Value;

Value DataParser::takeLastBlock(ByteArray& bytes, ByteArray& block) {
  bytes.setPosition(bytes.length() - 4);
  const int32_t length = bytes.readInt();
  // With 1000 bytes and a stored length of 200, the block starts at 1000 - 4 - 200 = 796. The sum
  // is done in double so that it cannot wrap before the range check.
  const int32_t start = runtime::toInt32(static_cast<double>(bytes.length()) - 4 - length);
  if (start < 0 || length < 0) runtime::raise<runtime::RangeError>("Block length out of range.");
  // The caller reuses one scratch array for both blocks, so the previous content must be cleared.
  block.setLength(0);
  block.writeBytes(bytes, static_cast<uint32_t>(start), static_cast<uint32_t>(length));
  block.uncompress("zlib", kMaxBlockLength);
  // Cutting here leaves the preceding block's length in the last four bytes, ready for the next
  // call.
  bytes.setLength(static_cast<uint32_t>(start));
  if (utils::checkBytesTailisXML(block)) return runtime::XML::parse(block.bytes());
  block.setPosition(0);
  return block.readObject();
}

Ref<DecompressedData> DataParser::decompressData(const Ref<ByteArray>& bytes) {
  // The type is taken while the array is still whole, and a zip or unknown type is refused before
  // anything is cut.
  const std::string type = utils::BytesType::getType(bytes);
  if (type == utils::BytesType::ZIP) runtime::raise("Can not decompress zip!");
  if (type.empty()) runtime::raise("Nonsupport data!");
  Value bonesData;
  Value textureAtlasData;
  try {
    auto block = make<ByteArray>();
    bonesData = takeLastBlock(*bytes, *block);
    textureAtlasData = takeLastBlock(*bytes, *block);
  } catch (const runtime::Exception&) {
    // Replaces the specific error with one message; bytes already cut off by then are not put
    // back.
    runtime::raise("Data error!");
  }
  auto data = make<DecompressedData>(bonesData, textureAtlasData, bytes);
  data->textureBytesDataType = type;
  return data;
}

void DataParser::appendBlock(ByteArray& output, const Value& data) {
  ByteArray block;
  block.writeObject(data);
  block.compress("zlib");
  output.writeBytes(block);
  // Written after compression, so this is the compressed size, which the reader needs to find the
  // block's start.
  output.writeInt(static_cast<int32_t>(block.length()));
}

Ref<ByteArray> DataParser::compressData(const Value& bonesData, const Value& textureAtlasData,
                                        const Ref<ByteArray>& textureDataBytes) {
  auto output = make<ByteArray>();
  output->writeBytes(*textureDataBytes);
  // The atlas goes first because decompressData() expects the skeleton block last.
  appendBlock(*output, textureAtlasData);
  appendBlock(*output, bonesData);
  return output;
}

Ref<SkeletonData> DataParser::parseData(const Value& rawData) {
  if (Ref<runtime::XML> xml = rawData.asRef<runtime::XML>())
    return XMLDataParser::parseSkeletonData(xml);
  return ObjectDataParser::parseSkeletonData(rawData);
}

Ref<runtime::DynamicObject> DataParser::parseTextureAtlas(const Value& rawData, double scale) {
  if (Ref<runtime::XML> xml = rawData.asRef<runtime::XML>())
    return XMLDataParser::parseTextureAtlasData(*xml, scale);
  return ObjectDataParser::parseTextureAtlasData(rawData, scale);
}

}  // namespace bones::objects
