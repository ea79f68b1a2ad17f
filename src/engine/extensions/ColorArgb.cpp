/*
 * Converts between four floating-point colour channels and packed integers, and registers the
 * class with the runtime. `toArgb` and `fromArgb` build on their RGB counterparts and add only the
 * alpha byte, so the order of red, green and blue is settled in one pair of methods. The
 * `createFrom` functions start from a colour whose channels are all 0.
 */
#include "engine/extensions/ColorArgb.h"

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Function.h"

namespace engine::extensions {

RUNTIME_DEFINE_CLASS(ColorArgb, "engine.extensions::ColorArgb",
                     c.factory<double, double, double, double>()
                         .variable("red", &ColorArgb::red)
                         .variable("green", &ColorArgb::green)
                         .variable("blue", &ColorArgb::blue)
                         .variable("alpha", &ColorArgb::alpha)
                         .method("toRgb", &ColorArgb::toRgb)
                         .method("toArgb", &ColorArgb::toArgb)
                         .method("fromRgb", &ColorArgb::fromRgb)
                         .method("fromArgb", &ColorArgb::fromArgb)
                         .staticMethod("fromRgb", runtime::fn([](uint32_t color) {
                                         // The registered class has a static and an instance
                                         // method of the same name. C++ cannot overload the two
                                         // with equal parameters, hence the different name behind
                                         // the lambda.
                                         return ColorArgb::createFromRgb(color);
                                       }))
                         .staticMethod("fromArgb", runtime::fn([](uint32_t color) {
                                         return ColorArgb::createFromArgb(color);
                                       })))

namespace {

// One channel as a byte: clamped to [0, 1], times 255, truncated; not-a-number gives 0.
uint32_t toByte(double channel) {
  // Written as a negation so that not-a-number, for which `>` is false, ends here too.
  if (!(channel > 0)) return 0;
  if (channel > 1) channel = 1;
  // 0.5 gives 127.5 and so 127. The clamp above keeps the cast in range.
  return static_cast<uint32_t>(channel * 255);
}

double fromByte(uint32_t color, int shift) {
  return ((color >> shift) & 0xFF) / 255.0;
}

}  // namespace

uint32_t ColorArgb::toRgb() const {
  // Red 1, green 0.5 and blue 0 give 0xFF7F00.
  return toByte(red) << 16 | toByte(green) << 8 | toByte(blue);
}

uint32_t ColorArgb::toArgb() const {
  return toByte(alpha) << 24 | toRgb();
}

void ColorArgb::fromRgb(uint32_t color) {
  red = fromByte(color, 16);
  green = fromByte(color, 8);
  blue = fromByte(color, 0);
}

void ColorArgb::fromArgb(uint32_t color) {
  fromRgb(color);
  alpha = fromByte(color, 24);
}

void ColorArgb::copyFrom(const ColorArgb& argb) {
  red = argb.red;
  green = argb.green;
  blue = argb.blue;
  alpha = argb.alpha;
}

runtime::Ref<ColorArgb> ColorArgb::createFromRgb(uint32_t color) {
  auto result = runtime::make<ColorArgb>();
  result->fromRgb(color);
  return result;
}

runtime::Ref<ColorArgb> ColorArgb::createFromArgb(uint32_t color) {
  auto result = runtime::make<ColorArgb>();
  result->fromArgb(color);
  return result;
}

}  // namespace engine::extensions
