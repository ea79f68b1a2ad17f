/*
 * Renders pictures to in-memory cairo surfaces, measures their visible part and encodes them as
 * PNG. drawPicture does the painting for any context, and renderPicture calls it on a fresh
 * surface of the picture's size. visibleBounds reads pixel memory directly, so drawing must be
 * flushed first, as renderPicture does.
 */
#include "core/PictureSurface.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

// Cairo calls this repeatedly with successive chunks; `closure` is the vector that pngBytes passes
// in.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Surface makeSurface(int width, int height) {
  return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                 cairo_surface_destroy);
}

void drawPicture(cairo_t* cr, const Picture& picture, int x, int y) {
  cairo_save(cr);
  // Translating before clipping puts the clip in the picture's own coordinates; the restore below
  // undoes both for the next picture.
  cairo_translate(cr, x, y);
  cairo_rectangle(cr, 0, 0, picture.width, picture.height);
  cairo_clip(cr);
  cairo_new_path(cr);
  picture.draw(cr, picture.width, picture.height);
  cairo_restore(cr);
  // A cairo context keeps its first error and ignores later drawing, so one check at the end
  // covers every call above, including those in `draw`.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("drawing " + picture.name +
                             " failed: " + cairo_status_to_string(cairo_status(cr)));
  }
}

Surface renderPicture(const Picture& picture) {
  Surface surface = makeSurface(picture.width, picture.height);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                              cairo_destroy);
  drawPicture(cr.get(), picture, 0, 0);
  cairo_surface_flush(surface.get());
  return surface;
}

PixelBox visibleBounds(cairo_surface_t* surface, int margin) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // The bounds start inverted so the first visible pixel sets all four; `right` still at -1 means
  // none was found.
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y) {
    // The stride counts bytes and may exceed the row's pixels, so the offset is applied before the
    // cast.
    const auto* row = reinterpret_cast<const uint32_t*>(data + std::ptrdiff_t(y) * stride);
    for (int x = 0; x < width; ++x) {
      // ARGB32 pixels are native-endian words with alpha in the top byte, so the shift works on
      // either byte order. Even the faintest alpha counts as visible.
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {0, 0, 1, 1};
  left = std::max(0, left - margin);
  top = std::max(0, top - margin);
  right = std::min(width - 1, right + margin);
  bottom = std::min(height - 1, bottom + margin);
  // Right and bottom are inclusive, hence the +1. On a surface 10 wide with columns 0 to 3 visible
  // and margin 2, left stays 0, right becomes 5 and the width is 6.
  return {left, top, right - left + 1, bottom - top + 1};
}

std::vector<uint8_t> pngBytes(cairo_surface_t* surface) {
  std::vector<uint8_t> bytes;
  if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("PNG encoding failed");
  }
  return bytes;
}

}  // namespace assetgen
