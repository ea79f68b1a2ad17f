/*
 * Owns a Cairo image surface from allocation until a new owner takes it. A maker calls create,
 * writes the rows directly, calls premultiply once if they hold straight alpha, and release then
 * hands the surface over.
 */
#include "platform/display/ImageSurface.h"

#include <utility>

#include "platform/display/BitmapData.h"

namespace platform::display {

ImageSurface ImageSurface::create(int width, int height) {
  ImageSurface image;
  if (!BitmapData::allowsSize(width, height)) return image;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return image;
  }
  cairo_surface_flush(surface);  // the pixels are written directly from here on
  image.surface_ = surface;
  return image;
}

ImageSurface& ImageSurface::operator=(ImageSurface&& other) noexcept {
  if (this != &other) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = other.release();
  }
  return *this;
}

ImageSurface::~ImageSurface() {
  if (surface_) cairo_surface_destroy(surface_);
}

void ImageSurface::premultiply() {
  for (int y = 0, h = height(), w = width(); y < h; ++y) {
    auto* words = reinterpret_cast<uint32_t*>(row(y));
    for (int x = 0; x < w; ++x) {
      // Alpha is the top byte: 0x80FF0000 is below the bound and gets converted, 0xFF336699 is
      // not.
      if (words[x] < 0xFF000000u) words[x] = BitmapData::premultiply(words[x]);  // opaque stays
    }
  }
}

cairo_surface_t* ImageSurface::release() {
  // Cairo must be told of pixels written behind its back before it draws from the surface again.
  if (surface_) cairo_surface_mark_dirty(surface_);
  return std::exchange(surface_, nullptr);
}

}  // namespace platform::display
