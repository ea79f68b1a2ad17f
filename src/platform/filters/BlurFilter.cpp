/*
 * Blurs all four channels of the image with the same box, working directly on the surface's
 * memory. `margins` and `apply` build their BoxBlur from the same three values, so the room
 * reserved matches the distance the blur spreads.
 */
#include "platform/filters/BlurFilter.h"

#include "platform/filters/BoxBlur.h"
#include "platform/geom/Arguments.h"

namespace platform::filters {

using platform::geom::intArg;
using platform::geom::numberArg;
using runtime::make;
using runtime::Ref;

BlurFilter::BlurFilter(double blurX, double blurY, int quality)
    : blurX(blurX), blurY(blurY), quality(quality) {}

runtime::Ref<BitmapFilter> BlurFilter::clone() const {
  return runtime::make<BlurFilter>(blurX, blurY, quality);
}

BitmapFilter::Margins BlurFilter::margins() const {
  // A blur of 4 has radius 2, so quality 1 needs 2 pixels on each side and quality 3 needs 6.
  BoxBlur blur(blurX, blurY, quality);
  return {blur.reachX(), blur.reachY(), blur.reachX(), blur.reachY()};
}

void BlurFilter::apply(cairo_surface_t* image) const {
  // Cairo must finish pending drawing before the bytes are touched, and be told afterwards that
  // they changed.
  cairo_surface_flush(image);
  uint8_t* data = cairo_image_surface_get_data(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  BoxBlur blur(blurX, blurY, quality);
  // Colours are premultiplied, so they can be averaged just like alpha.
  for (int channel = 0; channel < 4; ++channel)
    blur.apply(data + channel, width, height, 4, stride);
  cairo_surface_mark_dirty(image);
}

RUNTIME_DEFINE_CLASS(BlurFilter, "platform.filters::BlurFilter",
                     c.base<BitmapFilter>()
                         .factoryFn([](std::span<const runtime::Value> v) -> Ref<runtime::Object> {
                           return make<BlurFilter>(numberArg(v, 0, 4), numberArg(v, 1, 4),
                                                   intArg(v, 2, 1));
                         })
                         .variable("blurX", &BlurFilter::blurX)
                         .variable("blurY", &BlurFilter::blurY)
                         .variable("quality", &BlurFilter::quality))

}  // namespace platform::filters
