#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"

namespace platform::display {

// Image files to and from BitmapData: PNG, JPEG and GIF (first frame) in, each through its own
// decoder with the size limits checked from the header first; PNG out.
class ImageCodec {
 public:
  // "png", "jpeg", "gif", "swf", "atf", or "" for anything else, from the leading bytes.
  static std::string kindOf(std::span<const uint8_t> bytes);
  // A transparent bitmap of the image, or null when the bytes are not a readable PNG, JPEG or
  // GIF, or the image is larger than a BitmapData may be (BitmapData::allowsSize).
  static runtime::Ref<BitmapData> decode(std::span<const uint8_t> bytes);
  // The same pixels before a bitmap takes them (empty where `decode` gives null); safe on any
  // thread.
  static ImageSurface decodePixels(std::span<const uint8_t> bytes);
  // As `decode`, with a PNG's pixels decoded on a background thread: the bitmap has its size at
  // once and takes the pixels in a later "loads" phase; a use before that decodes them itself.
  // Null when the header is not readable or the size not one a bitmap may have.
  static runtime::Ref<BitmapData> decodeInBackground(std::span<const uint8_t> bytes);
  static std::vector<uint8_t> encodePng(const BitmapData& bitmap);
  // Raises IOError 2038 when the file cannot be written.
  static void writePng(const BitmapData& bitmap, const std::string& path);
  // A bitmap from premultiplied pixels in the BitmapData layout, top row first.
  static runtime::Ref<BitmapData> fromPremultiplied(const uint8_t* pixels, int width, int height,
                                                    int stride);
};

}  // namespace platform::display
