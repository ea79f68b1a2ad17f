/*
 * Works out an end colour transform from the settings and hands it, with the start, to the
 * inherited _init. The end begins from the start's values and takes the plain settings in entry
 * order. Then at most one of tintAmount, exposure and brightness, tried in that order, rewrites
 * the colour parts.
 */
#include "tween/plugins/ColorTransformPlugin.h"

#include <algorithm>
#include <cmath>

namespace tween::plugins {

using platform::geom::ColorTransform;
using runtime::Ref;
using runtime::Value;

namespace {

bool isNumberValue(const Value& v) {
  return v.isNumber() && !std::isnan(v.asNumber());
}

void setRgb(ColorTransform& ct, double multiplier, double offset) {
  ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = multiplier;
  ct.redOffset = ct.greenOffset = ct.blueOffset = offset;
}

}  // namespace

ColorTransformPlugin::ColorTransformPlugin() {
  _propName = "colorTransform";
}

bool ColorTransformPlugin::_onInitTween(const Value& target, const Value& value, BasicTween&) {
  Ref<ColorTransform> start = bindDisplayObject(target);
  if (!start) start = target.asRef<ColorTransform>();
  if (!start) return false;
  auto end = runtime::make<ColorTransform>();
  end->concat(start);
  auto* settings = value.as<runtime::DynamicObject>();
  if (settings) {
    for (const auto& [p, v] : settings->entries()) {
      if (p == "tint" || p == "color") {
        if (!v.isNullish()) end->setColor(v.toUint32());
      } else if (p != "tintAmount" && p != "exposure" && p != "brightness") {
        end->setProperty(p, v);
      }
    }
    Value amount = settings->get("tintAmount");
    Value exposure = settings->get("exposure");
    Value brightness = settings->get("brightness");
    if (isNumberValue(amount)) {
      double a = amount.asNumber();
      // Scales the tint's offsets to the wanted share. A red tint has multipliers 0 and offset
      // 255, so an amount of 0.3 gives offset 76.5 and multipliers 0.7.
      double ratio =
          a / (1 - (end->redMultiplier + end->greenMultiplier + end->blueMultiplier) / 3);
      end->redOffset *= ratio;
      end->greenOffset *= ratio;
      end->blueOffset *= ratio;
      end->redMultiplier = end->greenMultiplier = end->blueMultiplier = 1 - a;
    } else if (isNumberValue(exposure)) {
      setRgb(*end, 1, (exposure.asNumber() - 1) * 255);
    } else if (isNumberValue(brightness)) {
      double b = brightness.asNumber();
      // 1 is neutral. 1.5 gives multiplier 0.5 and offset 127.5, halfway to white; 0.5 gives
      // multiplier 0.5 and offset 0, halfway to black.
      setRgb(*end, 1 - std::abs(b - 1), std::max(0.0, (b - 1) * 255));
    }
  }
  _init(start, *end);
  return true;
}

}  // namespace tween::plugins
