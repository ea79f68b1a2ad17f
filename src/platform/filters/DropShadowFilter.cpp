/*
 * Supplies the offset, and the choice to hide the picture, that turn the shared shade into a drop
 * shadow. ShadeFilter calls `offset` from both `margins` and `apply`, so the room reserved and the
 * shadow drawn agree.
 */
#include "platform/filters/DropShadowFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/geom/Arguments.h"

namespace platform::filters {

using platform::geom::boolArg;
using platform::geom::intArg;
using platform::geom::numberArg;
using runtime::make;
using runtime::Ref;

DropShadowFilter::DropShadowFilter(double distance, double angle, uint32_t color, double alpha,
                                   double blurX, double blurY, double strength, int quality,
                                   bool inner, bool knockout, bool hideObject)
    : ShadeFilter(color, alpha, blurX, blurY, strength, quality, inner, knockout),
      distance(distance),
      angle(angle),
      hideObject(hideObject) {}

Ref<BitmapFilter> DropShadowFilter::clone() const {
  return make<DropShadowFilter>(distance, angle, color, alpha, blurX, blurY, strength, quality,
                                inner, knockout, hideObject);
}

// The defaults, distance 4 and angle 45, give 4 * 0.707 = 2.83, rounded to 3 pixels right and 3
// down. With a blur of 4 at quality 1 the margins are then 2 left and top, 5 right and bottom.
void DropShadowFilter::offset(int& dx, int& dy) const {
  // Far shadows are capped, so that the room drawn around the picture stays bounded.
  const double reach = std::isfinite(distance) ? std::clamp(distance, -1024.0, 1024.0) : 0;
  // A distance or angle that is not finite counts as 0, since rounding it to an integer would have
  // no defined result.
  const double radians = std::isfinite(angle) ? angle * std::numbers::pi / 180 : 0;
  dx = static_cast<int>(std::lround(reach * std::cos(radians)));
  dy = static_cast<int>(std::lround(reach * std::sin(radians)));
}

RUNTIME_DEFINE_CLASS(
    DropShadowFilter, "platform.filters::DropShadowFilter",
    ShadeFilter::describe(
        c.base<BitmapFilter>()
            .factoryFn([](std::span<const runtime::Value> v) -> Ref<runtime::Object> {
              // These defaults repeat those of the constructor's declaration and must change with
              // them. An undefined colour means black, as a missing one does.
              return make<DropShadowFilter>(
                  numberArg(v, 0, 4), numberArg(v, 1, 45),
                  v.size() > 2 && !v[2].isUndefined() ? v[2].toUint32() : 0, numberArg(v, 3, 1),
                  numberArg(v, 4, 4), numberArg(v, 5, 4), numberArg(v, 6, 1), intArg(v, 7, 1),
                  boolArg(v, 8, false), boolArg(v, 9, false), boolArg(v, 10, false));
            })
            .variable("distance", &DropShadowFilter::distance)
            .variable("angle", &DropShadowFilter::angle))
        .variable("hideObject", &DropShadowFilter::hideObject))

}  // namespace platform::filters
