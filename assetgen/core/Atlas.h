#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Picture.h"

namespace assetgen {

// Transparent pixels kept between regions of an atlas.
constexpr int kAtlasPadding = 2;

// One SubTexture of an atlas XML.
struct AtlasRegion {
  std::string name;
  int x;
  int y;
  int width;
  int height;
  bool trimmedOrRotated = false;  // read only: the writer never trims or rotates
};

struct AtlasFile {
  std::string imagePath;
  std::vector<AtlasRegion> regions;
};

// Packs pictures into an atlas: <outDir>/<folder>/<atlas>.png + <atlas>.xml, in the engine's
// atlas format (untrimmed, unrotated regions on a power-of-two page no larger than maxSize a side
// and under RectPacker::kMaxPagePixels). Pictures that do not fit one page go on further pages,
// each a picture and XML of its own (<atlas>_2, <atlas>_3, ...), in the order of `pictures`.
// Returns the pages written. Throws std::runtime_error on a duplicate name, an empty picture or a
// picture larger than a page.
std::vector<AtlasFile> writeAtlas(const std::filesystem::path& outDir, const std::string& folder,
                                  const std::string& atlas, const std::vector<Picture>& pictures,
                                  int maxSize);

// The atlas XML text for an image file and its regions.
std::string atlasXml(const std::string& imagePath, const std::vector<AtlasRegion>& regions);

// Reads an atlas XML file; throws std::runtime_error naming the file when it is not one.
AtlasFile readAtlas(const std::filesystem::path& xmlPath);

// One picture alone as PNG bytes (for pictures compiled into the game rather than packed).
std::vector<uint8_t> pictureToPng(const Picture& picture);

}  // namespace assetgen
