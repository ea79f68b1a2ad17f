/*
 * Holds a multiplier and an offset for each of red, green, blue and alpha, and combines or
 * converts them. The fields are public and registered as runtime variables, so scripts and C++
 * code change the same values; `color` is computed from the offsets on each call and not stored.
 */
#include "platform/geom/ColorTransform.h"

#include "platform/geom/Arguments.h"
#include "platform/geom/Fields.h"

namespace platform::geom {

using runtime::make;
using runtime::Ref;

ColorTransform::ColorTransform(double rm, double gm, double bm, double am, double ro, double go,
                               double bo, double ao)
    : redMultiplier(rm),
      greenMultiplier(gm),
      blueMultiplier(bm),
      alphaMultiplier(am),
      redOffset(ro),
      greenOffset(go),
      blueOffset(bo),
      alphaOffset(ao) {}

// Packs the offsets as 0xRRGGBB and ignores the multipliers. The mask keeps a large offset out of
// the neighbouring channel: 300 becomes 44.
uint32_t ColorTransform::color() const {
  auto channel = [](double offset) { return runtime::toUint32(offset) & 0xFF; };
  return channel(redOffset) << 16 | channel(greenOffset) << 8 | channel(blueOffset);
}

// Zero multipliers drop the source colour, leaving the offsets alone: 0xFF8000 sets 255, 128 and
// 0. Both alpha fields keep their values.
void ColorTransform::setColor(uint32_t rgb) {
  redMultiplier = greenMultiplier = blueMultiplier = 0;
  redOffset = (rgb >> 16) & 0xFF;
  greenOffset = (rgb >> 8) & 0xFF;
  blueOffset = rgb & 0xFF;
}

// The result equals applying `second` first and this transform after it. Offsets must be updated
// before the multipliers, as they need the old ones: with 0.5 and 10 here and 2 and 20 in
// `second`, the offset is 10 + 20 * 0.5 = 20 and the multiplier 1. An input of 100 gives 120
// either way.
void ColorTransform::concat(const Ref<ColorTransform>& second) {
  redOffset += second->redOffset * redMultiplier;
  greenOffset += second->greenOffset * greenMultiplier;
  blueOffset += second->blueOffset * blueMultiplier;
  alphaOffset += second->alphaOffset * alphaMultiplier;
  redMultiplier *= second->redMultiplier;
  greenMultiplier *= second->greenMultiplier;
  blueMultiplier *= second->blueMultiplier;
  alphaMultiplier *= second->alphaMultiplier;
}

std::string ColorTransform::toString() const {
  return fieldsText({{"redMultiplier", redMultiplier},
                     {"greenMultiplier", greenMultiplier},
                     {"blueMultiplier", blueMultiplier},
                     {"alphaMultiplier", alphaMultiplier},
                     {"redOffset", redOffset},
                     {"greenOffset", greenOffset},
                     {"blueOffset", blueOffset},
                     {"alphaOffset", alphaOffset}});
}

RUNTIME_DEFINE_CLASS(ColorTransform, "platform.geom::ColorTransform",
                     c.base<runtime::Object>()
                         .factoryFn([](std::span<const runtime::Value> v) -> Ref<runtime::Object> {
                           // Omitted multipliers become 1 and omitted offsets 0, so a call without
                           // arguments builds the transform that changes nothing.
                           return make<ColorTransform>(numberArg(v, 0, 1), numberArg(v, 1, 1),
                                                       numberArg(v, 2, 1), numberArg(v, 3, 1),
                                                       numberArg(v, 4, 0), numberArg(v, 5, 0),
                                                       numberArg(v, 6, 0), numberArg(v, 7, 0));
                         })
                         .variable("redMultiplier", &ColorTransform::redMultiplier)
                         .variable("greenMultiplier", &ColorTransform::greenMultiplier)
                         .variable("blueMultiplier", &ColorTransform::blueMultiplier)
                         .variable("alphaMultiplier", &ColorTransform::alphaMultiplier)
                         .variable("redOffset", &ColorTransform::redOffset)
                         .variable("greenOffset", &ColorTransform::greenOffset)
                         .variable("blueOffset", &ColorTransform::blueOffset)
                         .variable("alphaOffset", &ColorTransform::alphaOffset)
                         .accessor("color", &ColorTransform::color, &ColorTransform::setColor)
                         .method("concat", &ColorTransform::concat)
                         .method("toString", &ColorTransform::toString))

}  // namespace platform::geom
