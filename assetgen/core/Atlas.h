#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Picture.h"

namespace assetgen {

// Transparent pixels kept between regions of an atlas.
constexpr int kAtlasPadding = 2;

// Transparent pixels kept around the visible part of a trimmed picture: bilinear sampling at the
// cut edge then reads the same transparent pixels the whole picture had there.
constexpr int kTrimMargin = 1;

// One SubTexture of an atlas XML: the stored pixels at (x, y), and for a trimmed picture the
// frame, the whole picture's rectangle around them (frameX and frameY are minus the offset of the
// stored pixels within the picture); frameWidth and frameHeight are 0 for a whole picture.
struct AtlasRegion {
  std::string name;
  int x;
  int y;
  int width;
  int height;
  int frameX = 0;
  int frameY = 0;
  int frameWidth = 0;
  int frameHeight = 0;
  bool rotated = false;  // read only: the writer never rotates, and the game cannot draw it

  bool trimmed() const { return frameWidth > 0 || frameHeight > 0; }
  // The whole picture's size and where the stored pixels stand in it.
  int fullWidth() const { return trimmed() ? frameWidth : width; }
  int fullHeight() const { return trimmed() ? frameHeight : height; }
  int offsetX() const { return -frameX; }
  int offsetY() const { return -frameY; }
};

struct AtlasFile {
  std::string imagePath;
  std::vector<AtlasRegion> regions;
};

// Packs pictures into an atlas: <outDir>/<folder>/<atlas>.png + <atlas>.xml, in the engine's
// atlas format (unrotated regions on a page of RectPacker's, no larger than maxSize a side).
// A picture that allows it is stored trimmed to its visible pixels and kTrimMargin, with a frame
// that puts them back where they stood. Pictures that do not fit one page go on further pages,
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
