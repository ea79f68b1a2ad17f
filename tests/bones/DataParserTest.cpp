/*
 * Checks how a package, an image with an atlas block and a skeleton block behind it, is recognised
 * and taken apart. The image type comes from the first bytes; the blocks are then read from the
 * tail, where a length field closes the file, and are cut off so that the image remains. The tests
 * cover both the XML and the object form, then damaged and truncated input, which must end in an
 * exception.
 */
#include <gtest/gtest.h>

#include "PackageKit.h"
#include "bones/objects/DataParser.h"
#include "bones/utils/BytesType.h"
#include "bones/utils/checkBytesTailisXML.h"
#include "runtime/core/Array.h"
#include "runtime/core/Error.h"
#include "runtime/formats/XML.h"
#include "testkit/ErrorOf.h"

namespace {

using testkit::messageOf;

using namespace bones::objects;
using bones::testing::kAtlasXml;
using bones::testing::kSkeletonXml;
using bones::testing::package;
using bones::testing::pngBytes;
using bones::testing::textBlock;
using bones::utils::BytesType;
using runtime::ByteArray;
using runtime::make;
using runtime::Ref;

// A literal becomes a std::string up to its first zero byte, so the heads used here contain none.
Ref<ByteArray> bytesOf(const std::string& s) {
  return make<ByteArray>(std::vector<uint8_t>(s.begin(), s.end()));
}

TEST(DataParserTest, ImageTypesAreKnownByTheirFirstBytes) {
  // One byte is enough for jpg, while png needs its four to match: a wrong last letter gives the
  // empty type. Unknown and empty input are no error, but null is.
  const std::pair<std::string, std::string> cases[] = {
      {"FWS1", "swf"}, {"CWS1", "swf"},       {"ZWS1", "swf"}, {"\x89PNG", "png"}, {"\xFF", "jpg"},
      {"ATF0", "atf"}, {"PK\x03\x04", "zip"}, {"", ""},        {"\x89PNx", ""},    {"AWS", ""}};
  for (const auto& [head, type] : cases) EXPECT_EQ(BytesType::getType(bytesOf(head)), type) << head;
  EXPECT_THROW(BytesType::getType(nullptr), runtime::Exception);
}

TEST(DataParserTest, TheTailTestLooksAtTwentyBytesEachWay) {
  // The last ">" must be among the final 20 bytes: 19 trailing spaces leave it in 20th place, 20
  // push it out. The "<" may then lie at most 20 bytes before it, so 19 letters between them pass
  // and 20 fail.
  const std::pair<std::string, bool> cases[] = {
      {"<a></a>", true},
      {"<a></a>" + std::string(19, ' '), true},
      {"<a></a>" + std::string(20, ' '), false},
      {"<" + std::string(19, 'x') + ">", true},
      {"<" + std::string(20, 'x') + ">", false},
      {"<a>" + std::string(30, 'x') + ">", false},  // only the last ">" is tried
      {"x>", false},
      {"", false}};
  for (const auto& [text, xml] : cases)
    EXPECT_EQ(bones::utils::checkBytesTailisXML(*bytesOf(text)), xml) << text;
}

TEST(DataParserTest, AnXMLPackageSplitsIntoImageAtlasAndSkeleton) {
  Ref<ByteArray> image = pngBytes(4, 4, 0xFF00FF00);
  Ref<ByteArray> bytes = package(*image, *textBlock(kAtlasXml), *textBlock(kSkeletonXml));
  Ref<DecompressedData> data = DataParser::decompressData(bytes);
  EXPECT_EQ(data->textureBytesDataType, "png");
  // The parser shortens the caller's buffer in place and returns that same object as the image, so
  // a package can be split just once.
  EXPECT_EQ(data->textureBytes, bytes);
  EXPECT_EQ(bytes->length(), image->length());
  ASSERT_NE(data->bonesData.as<runtime::XML>(), nullptr);
  EXPECT_EQ(DataParser::parseData(data->bonesData)->name, "kid");
  auto atlas = DataParser::parseTextureAtlas(data->textureAtlasData);
  EXPECT_EQ(atlas->get("__name").toString(), "kid");
  data->dispose();
  EXPECT_TRUE(data->bonesData.isNull());
  EXPECT_EQ(data->textureBytesDataType, "png");
}

TEST(DataParserTest, TheObjectFormRoundTrips) {
  auto skeleton = runtime::vars({{"version", "2.3"}, {"name", "round"}, {"frameRate", 24}});
  auto atlas = runtime::vars({{"name", "round"}});
  Ref<ByteArray> image = bytesOf("\xFF\xD8 jpeg bytes");
  // The image is 2 + 11 = 13 bytes. Packing must not lengthen it, and splitting must bring the
  // package back to that size.
  Ref<ByteArray> bytes = DataParser::compressData(skeleton, atlas, image);
  EXPECT_EQ(image->length(), 13u);
  Ref<DecompressedData> data = DataParser::decompressData(bytes);
  EXPECT_EQ(data->textureBytesDataType, "jpg");
  EXPECT_EQ(bytes->length(), 13u);
  EXPECT_EQ(DataParser::parseData(data->bonesData)->name, "round");
  EXPECT_EQ(DataParser::parseTextureAtlas(data->textureAtlasData)->get("__name").toString(),
            "round");
}

TEST(DataParserTest, BrokenPackagesGiveClearErrors) {
  Ref<ByteArray> image = pngBytes(2, 2, 0xFFFFFFFF);
  auto whole = [&] { return package(*image, *textBlock(kAtlasXml), *textBlock(kSkeletonXml)); };
  auto cut = [&](uint32_t drop) {
    Ref<ByteArray> bytes = whole();
    bytes->setLength(bytes->length() - drop);
    return bytes;
  };
  // Overwrites the closing four bytes, the length of the last block, with zero, a negative number
  // or one far beyond the file.
  auto withLength = [&](int32_t length) {
    Ref<ByteArray> bytes = whole();
    bytes->setPosition(bytes->length() - 4);
    bytes->writeInt(length);
    return bytes;
  };
  // Flips the bits of the byte six places before the length field, which damages the block's
  // content but leaves its length right.
  auto corrupt = [&] {
    Ref<ByteArray> bytes = whole();
    bytes->set(bytes->length() - 10, bytes->get(bytes->length() - 10) ^ 0xFF);
    return bytes;
  };
  // The text is well-formed, but 20 trailing spaces push its last ">" out of the tail test's
  // reach. badXml is the opposite: it passes that test and fails in the XML parser.
  auto notXml = [&] {
    return package(*image, *textBlock(kAtlasXml),
                   *textBlock("<bones version='2.3'/>" + std::string(20, ' ')));
  };
  auto badXml = [&] { return package(*image, *textBlock(kAtlasXml), *textBlock("<a><b></a>")); };
  // A few kilobytes that would inflate past the largest block.
  auto bomb = [&] {
    return package(*image, *textBlock(kAtlasXml),
                   *textBlock("<a>" + std::string(DataParser::kMaxBlockLength, ' ') + "</a>"));
  };
  // Each case owns fresh bytes because splitting changes them. A lone 0xFF counts as jpg and fails
  // later for want of blocks, while unknown types are refused at the start.
  const std::pair<Ref<ByteArray>, std::string> cases[] = {
      {cut(1), "Data error!"},
      {cut(3), "Data error!"},
      {withLength(0), "Data error!"},
      {withLength(-5), "Data error!"},
      {withLength(1 << 30), "Data error!"},
      {corrupt(), "Data error!"},
      {notXml(), "Data error!"},
      {badXml(), "Data error!"},
      {bomb(), "Data error!"},
      {bytesOf("\xFF"), "Data error!"},
      {bytesOf(""), "Nonsupport data!"},
      {bytesOf("hello"), "Nonsupport data!"},
      {bytesOf("PK\x03\x04"), "Can not decompress zip!"}};
  for (const auto& [bytes, message] : cases)
    EXPECT_EQ(messageOf([&] { DataParser::decompressData(bytes); }), message);
}

TEST(DataParserTest, ATruncatedPackageNeverCrashes) {
  Ref<ByteArray> full =
      package(*pngBytes(2, 2, 0xFFFFFFFF), *textBlock(kAtlasXml), *textBlock(kSkeletonXml));
  // n stops short of the full length, so each prefix, the empty one included, lacks something and
  // has to throw.
  for (uint32_t n = 0; n < full->length(); ++n) {
    auto bytes =
        make<ByteArray>(std::vector<uint8_t>(full->bytes().begin(), full->bytes().begin() + n));
    EXPECT_NE(messageOf([&] { DataParser::decompressData(bytes); }), "none") << n;
  }
}

}  // namespace
