#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>

namespace platform::display {

// The pixels of a bitmap before a BitmapData takes them: an owned Cairo ARGB32 image surface
// (premultiplied; in memory one native 32-bit word per pixel). It belongs to no thread, so a
// decoder may fill one on a background thread and hand it over.
class ImageSurface {
 public:
  ImageSurface() = default;
  // Pixels that are written once by their maker (the allocator's fresh pages, not filled
  // first); empty when the size is not one a BitmapData may have or memory is short.
  static ImageSurface create(int width, int height);
  ImageSurface(ImageSurface&& other) noexcept : surface_(other.release()) {}
  ImageSurface& operator=(ImageSurface&& other) noexcept;
  ~ImageSurface();

  explicit operator bool() const { return surface_ != nullptr; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }
  int stride() const { return cairo_image_surface_get_stride(surface_); }
  uint8_t* row(int y) {
    return cairo_image_surface_get_data(surface_) + static_cast<std::ptrdiff_t>(y) * stride();
  }
  // Turns the straight alpha the rows were written with into premultiplied alpha, in place.
  void premultiply();
  // The owner takes the surface (and its reference) over.
  cairo_surface_t* release();

 private:
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace platform::display
