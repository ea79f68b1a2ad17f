/*
 * Glows are the shared shade with no offset of their own, so this code only passes settings on and
 * sets the defaults for construction from runtime values.
 */
#include "platform/filters/GlowFilter.h"

#include "platform/geom/Arguments.h"

namespace platform::filters {

using platform::geom::boolArg;
using platform::geom::intArg;
using platform::geom::numberArg;
using runtime::make;
using runtime::Ref;

GlowFilter::GlowFilter(uint32_t color, double alpha, double blurX, double blurY, double strength,
                       int quality, bool inner, bool knockout)
    : ShadeFilter(color, alpha, blurX, blurY, strength, quality, inner, knockout) {}

Ref<BitmapFilter> GlowFilter::clone() const {
  // Arguments go by position, and neighbours of the same type would swap without a compile error.
  return make<GlowFilter>(color, alpha, blurX, blurY, strength, quality, inner, knockout);
}

RUNTIME_DEFINE_CLASS(GlowFilter, "platform.filters::GlowFilter",
                     ShadeFilter::describe(c.base<BitmapFilter>().factoryFn(
                         [](std::span<const runtime::Value> v) -> Ref<runtime::Object> {
                           // With the default strength 2 and alpha 1, a blurred coverage of 100
                           // becomes 200, and 200 is capped at 255. The defaults must match the
                           // constructor's declaration.
                           return make<GlowFilter>(
                               v.size() > 0 && !v[0].isUndefined() ? v[0].toUint32() : 0xFF0000,
                               numberArg(v, 1, 1), numberArg(v, 2, 6), numberArg(v, 3, 6),
                               numberArg(v, 4, 2), intArg(v, 5, 1), boolArg(v, 6, false),
                               boolArg(v, 7, false));
                         })))

}  // namespace platform::filters
