#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/ImageSurface.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/formats/ByteArray.h"

namespace platform::display {

// Pixels in premultiplied ARGB32 on a Cairo image surface: in memory each pixel is one native
// 32-bit word, so on little-endian machines the bytes read B, G, R, A — what the GPU uploads.
// Values given and returned through getPixel/setPixel are not premultiplied.
class BitmapData : public runtime::Object {
  RUNTIME_CLASS
 public:
  static constexpr int64_t kMaxSide = 8191;
  static constexpr int64_t kMaxPixels = 16777215;
  // Whether a bitmap of this size may exist; decoders ask before they allocate anything.
  static bool allowsSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
  }

  // Sides of at most 8191 pixels and at most 16,777,215 pixels in all; otherwise
  // ArgumentError 2015. An opaque bitmap keeps alpha at 0xFF.
  BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
  // Takes the pixels over as they are, transparent (ArgumentError 2015 for an empty surface).
  explicit BitmapData(ImageSurface pixels);
  // As above, for pixels decoded from the image file `encoded`, which the bitmap keeps so that it
  // can decode them again (see `releasePixels`).
  BitmapData(ImageSurface pixels, std::shared_ptr<const std::vector<uint8_t>> encoded);
  // A `width` × `height` bitmap whose pixels are decoded from the image file `encoded` on first
  // use, unless `takeDecoded` brings them first.
  BitmapData(int width, int height, std::shared_ptr<const std::vector<uint8_t>> encoded);
  ~BitmapData() override;

  int width() const;
  int height() const;
  bool transparent() const { return transparent_; }
  runtime::Ref<geom::Rectangle> rect() const;

  // 0xRRGGBB / 0xAARRGGBB; 0 outside the bitmap.
  uint32_t getPixel(int x, int y) const;
  uint32_t getPixel32(int x, int y) const;
  // setPixel keeps the pixel's alpha; both ignore points outside the bitmap.
  void setPixel(int x, int y, uint32_t rgb);
  void setPixel32(int x, int y, uint32_t argb);
  void fillRect(const runtime::Ref<geom::Rectangle>& rect, uint32_t argb);
  // Copies a rectangle of `source` to `destPoint`; with `mergeAlpha` the source is blended over
  // the destination instead of replacing it.
  void copyPixels(const runtime::Ref<BitmapData>& source,
                  const runtime::Ref<geom::Rectangle>& sourceRect,
                  const runtime::Ref<geom::Point>& destPoint, bool mergeAlpha = false);
  // One unsigned 32-bit ARGB value per pixel, rows top to bottom, in the byte array's byte
  // order from its position. Too few bytes: EOFError 2030 after the pixels that were there.
  void setPixels(const runtime::Ref<geom::Rectangle>& rect,
                 const runtime::Ref<runtime::ByteArray>& bytes);
  runtime::Ref<runtime::ByteArray> getPixels(const runtime::Ref<geom::Rectangle>& rect) const;

  // Draws a native display object (with its children) or another bitmap over this one,
  // transformed by `matrix`; `clipRect` limits the drawn area. The source's own position is not
  // applied, as on the platform.
  void draw(const runtime::Ref<runtime::Object>& source,
            const runtime::Ref<geom::Matrix>& matrix = nullptr,
            const runtime::Ref<geom::Rectangle>& clipRect = nullptr, bool smoothing = false);
  // As `draw`; "low" turns anti-aliasing off, other stage qualities keep it.
  void drawWithQuality(const runtime::Ref<runtime::Object>& source,
                       const runtime::Ref<geom::Matrix>& matrix,
                       const runtime::Ref<geom::Rectangle>& clipRect, bool smoothing,
                       const std::string& quality);

  // Pixel-level hit test. This bitmap's top left sits at `firstPoint`; a pixel counts when its
  // alpha is at least the threshold. `secondObject` is a Point, a Rectangle or a BitmapData
  // (placed at `secondBitmapDataPoint`).
  bool hitTest(const runtime::Ref<geom::Point>& firstPoint, uint32_t firstAlphaThreshold,
               const runtime::Ref<runtime::Object>& secondObject,
               const runtime::Ref<geom::Point>& secondBitmapDataPoint = nullptr,
               uint32_t secondAlphaThreshold = 1) const;

  runtime::Ref<BitmapData> clone() const;
  // Frees the pixels; any later use but dispose raises ArgumentError 2015.
  void dispose();
  bool disposed() const { return surface_ == nullptr && !encoded_; }
  // Frees the pixels of a bitmap that is still its image file's picture (never changed since it
  // was decoded): the next use decodes them again. Any other bitmap keeps its pixels.
  void releasePixels();
  bool holdsPixels() const { return surface_ != nullptr; }
  // The image file the pixels still are (null once changed), for decoding elsewhere.
  const std::shared_ptr<const std::vector<uint8_t>>& picture() const { return encoded_; }
  // Pixels decoded elsewhere from `picture`, taken while the bitmap holds none and still is it.
  void takeDecoded(ImageSurface pixels, const std::shared_ptr<const std::vector<uint8_t>>& picture);

  // Conversions between straight and premultiplied 0xAARRGGBB.
  static uint32_t premultiply(uint32_t argb);
  static uint32_t unpremultiply(uint32_t premultiplied);

  // Raw access for uploads and encoders. After writing through `mutablePixels` or
  // `writableSurface`, call `changed`; `surface` is for reading.
  const uint8_t* pixels() const;
  uint8_t* mutablePixels();
  int stride() const;
  cairo_surface_t* surface() const;
  cairo_surface_t* writableSurface();
  // The pixels as they are now, for a reader on another thread (release with
  // cairo_surface_destroy): they never change, since the bitmap's next write goes to a copy.
  cairo_surface_t* sharedPixels() const;
  void changed();
  // Grows with every change of the pixels, so that viewers can tell when to draw again; no two
  // bitmaps share a version other than 0 (never changed).
  uint64_t version() const { return version_; }

 private:
  uint32_t& word(int x, int y) const;
  // Before a write: pixels a reader shares are copied, so the write does not reach them, and the
  // pixels are no longer released for the image file's picture.
  void own();
  bool inside(int x, int y) const;
  void checkAlive() const;
  void fillAlpha();
  uint32_t alphaAt(int x, int y) const;
  bool anyPixelAtLeast(int x0, int y0, int x1, int y1, uint32_t threshold) const;
  bool overlapsBitmap(int dx, int dy, uint32_t threshold, const BitmapData& other,
                      uint32_t otherThreshold) const;
  void drawSource(const runtime::Ref<runtime::Object>& source,
                  const runtime::Ref<geom::Matrix>& matrix,
                  const runtime::Ref<geom::Rectangle>& clipRect, bool smoothing, bool antialias);

  // Null while disposed or released; a released bitmap decodes `encoded_` on its next use.
  mutable cairo_surface_t* surface_ = nullptr;
  std::shared_ptr<const std::vector<uint8_t>> encoded_;  // only while the pixels are its picture
  int width_ = 0, height_ = 0;
  bool transparent_;
  uint64_t version_ = 0;
};

}  // namespace platform::display
