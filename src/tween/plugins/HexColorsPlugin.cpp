/*
 * Splits each colour into red, green and blue at setup, storing a start and a change per channel,
 * and rebuilds the packed number from them on each update. FilterPlugin also calls _initColor
 * directly for a filter's colours, so that method does not depend on _onInitTween.
 */
#include "tween/plugins/HexColorsPlugin.h"

#include "runtime/core/Conversions.h"
#include "tween/plugins/PluginValues.h"

namespace tween::plugins {

using runtime::Value;

HexColorsPlugin::HexColorsPlugin() : TweenPlugin("hexColors") {
  // The list starts empty and gains the name of each property that really changes.
  _overwriteProps.clear();
}

bool HexColorsPlugin::_onInitTween(const Value& target, const Value& value, BasicTween&) {
  auto* object = target.as<runtime::Object>();
  if (!object) runtime::throwNullReference();
  if (auto* colors = value.as<runtime::DynamicObject>()) {
    // A copy is walked because reading a start value can call methods of the target, which might
    // alter the settings.
    for (const auto& [p, end] : std::vector(colors->entries())) {
      _initColor(object, p, end.toUint32());
    }
  }
  return true;
}

void HexColorsPlugin::_initColor(runtime::Object* target, const std::string& p, uint32_t end) {
  bool f = PluginValues::isFunction(*target, p);
  uint32_t start = runtime::toUint32(PluginValues::readStart(*target, p));
  if (start == end) return;
  ColorProp color{runtime::Ref<runtime::Object>(target), p, f};
  // From 0xFF0000 to 0x0000FF, red starts at 255 with change -255 and blue at 0 with change 255.
  // At ratio 0.5 both come to 127.5 and are cut to 127, giving 0x7F007F.
  color.rs = static_cast<int>(start >> 16);
  color.rc = static_cast<int>(end >> 16) - color.rs;
  color.gs = static_cast<int>((start >> 8) & 0xFF);
  color.gc = static_cast<int>((end >> 8) & 0xFF) - color.gs;
  color.bs = static_cast<int>(start & 0xFF);
  color.bc = static_cast<int>(end & 0xFF) - color.bs;
  _colors.push_back(std::move(color));
  _overwriteProps.push_back(p);
}

void HexColorsPlugin::setRatio(double v) {
  for (size_t i = _colors.size(); i-- > 0;) {
    const ColorProp& c = _colors[i];
    auto channel = [v](int s, int change) {
      return static_cast<uint32_t>(runtime::toInt32(s + change * v));
    };
    // Channels outside 0..255 spill into their neighbours, as the plain sum does.
    auto rgb = static_cast<int32_t>((channel(c.rs, c.rc) << 16) | (channel(c.gs, c.gc) << 8) |
                                    channel(c.bs, c.bc));
    PluginValues::write(*c.t, c.p, rgb, c.f);
  }
}

bool HexColorsPlugin::_kill(runtime::DynamicObject& lookup) {
  // Going backwards keeps the remaining indexes valid after an erase.
  for (size_t i = _colors.size(); i-- > 0;) {
    if (!lookup.get(_colors[i].p).isNullish()) _colors.erase(_colors.begin() + i);
  }
  TweenPlugin::_kill(lookup);
  return false;
}

}  // namespace tween::plugins
