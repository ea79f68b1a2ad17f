#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/display/RgbaImage.h"

namespace platform::display {

// JPEG (baseline and progressive) through libjpeg-turbo. The header is read first and images
// larger than a BitmapData may be are refused before any pixel memory is taken. Every libjpeg
// warning (corrupt or truncated data) ends the decode, and so does a progressive image with more
// scans than any encoder writes, which would otherwise cost a full pass over the image each.
class JpegDecoder {
 public:
  static constexpr int kMaxScans = 100;

  // Empty when the bytes are no complete, readable JPEG or the image is too large.
  static std::optional<RgbaImage> decode(std::span<const uint8_t> bytes);
};

}  // namespace platform::display
