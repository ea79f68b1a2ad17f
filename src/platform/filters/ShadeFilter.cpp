#include "platform/filters/ShadeFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/filters/BoxBlur.h"

namespace platform::filters {

namespace {

struct Pixels {
  uint8_t* data;
  int width, height, stride;
  uint8_t* at(int x, int y) const { return data + y * stride + x * 4; }
};

Pixels pixelsOf(cairo_surface_t* image) {
  cairo_surface_flush(image);
  return {cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
          cairo_image_surface_get_height(image), cairo_image_surface_get_stride(image)};
}

// Byte 3 of a little-endian ARGB32 pixel is its alpha; bytes 0..2 are blue, green, red.
constexpr int kAlpha = 3;

uint8_t mul(int a, int b) {
  return static_cast<uint8_t>((a * b + 127) / 255);
}

}  // namespace

ShadeFilter::ShadeFilter(uint32_t color, double alpha, double blurX, double blurY, double strength,
                         int quality, bool inner, bool knockout)
    : color(color),
      alpha(alpha),
      blurX(blurX),
      blurY(blurY),
      strength(strength),
      quality(quality),
      inner(inner),
      knockout(knockout) {}

void ShadeFilter::offset(int& dx, int& dy) const {
  dx = dy = 0;
}

// Inner shades need the room too: the transparent surroundings are what they blur inwards.
BitmapFilter::Margins ShadeFilter::margins() const {
  BoxBlur blur(blurX, blurY, quality);
  int dx = 0, dy = 0;
  offset(dx, dy);
  return {blur.reachX() + std::max(0, -dx), blur.reachY() + std::max(0, -dy),
          blur.reachX() + std::max(0, dx), blur.reachY() + std::max(0, dy)};
}

void ShadeFilter::apply(cairo_surface_t* image) const {
  const Pixels px = pixelsOf(image);
  int dx = 0, dy = 0;
  offset(dx, dy);
  // The shade's coverage: the picture's alpha (its inverse for an inner shade), moved, blurred
  // and strengthened.
  std::vector<uint8_t> shade(static_cast<size_t>(px.width) * px.height, inner ? 255 : 0);
  for (int y = 0; y < px.height; ++y) {
    const int sy = y - dy;
    for (int x = 0; x < px.width; ++x) {
      const int sx = x - dx;
      if (sx < 0 || sy < 0 || sx >= px.width || sy >= px.height) continue;
      const uint8_t a = px.at(sx, sy)[kAlpha];
      shade[static_cast<size_t>(y) * px.width + x] = inner ? 255 - a : a;
    }
  }
  BoxBlur(blurX, blurY, quality).apply(shade.data(), px.width, px.height, 1, px.width);
  const double gain = std::clamp(strength, 0.0, 255.0) * std::clamp(alpha, 0.0, 1.0);
  const int rgb[3] = {static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                      static_cast<int>((color >> 16) & 0xFF)};
  const bool keepPicture = !knockout && !hidesObject();
  for (int y = 0; y < px.height; ++y) {
    for (int x = 0; x < px.width; ++x) {
      uint8_t* p = px.at(x, y);
      const int srcA = p[kAlpha];
      int a =
          static_cast<int>(std::min(255.0, shade[static_cast<size_t>(y) * px.width + x] * gain));
      // Inner shades show only on the picture; an outer knockout only off it.
      if (inner)
        a = mul(a, srcA);
      else if (knockout)
        a = mul(a, 255 - srcA);
      uint8_t out[4];
      for (int c = 0; c < 3; ++c) out[c] = mul(rgb[c], a);
      out[kAlpha] = static_cast<uint8_t>(a);
      if (keepPicture) {
        // Inner shades lie over the picture, outer ones under it.
        const uint8_t* top = inner ? out : p;
        const uint8_t* bottom = inner ? p : out;
        const int cover = 255 - top[kAlpha];
        for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(top[c] + mul(bottom[c], cover));
      }
      std::copy(out, out + 4, p);
    }
  }
  cairo_surface_mark_dirty(image);
}

}  // namespace platform::filters
