/*
 * Replaces each requested end angle with an equivalent one at most half a turn from the start,
 * then queues an ordinary entry for it. A plain number is refused, because the properties must be
 * named in a settings object.
 */
#include "tween/plugins/ShortRotationPlugin.h"

#include <cmath>
#include <numbers>

#include "tween/plugins/PluginValues.h"

namespace tween::plugins {

using runtime::Value;

ShortRotationPlugin::ShortRotationPlugin() : TweenPlugin("shortRotation") {
  _overwriteProps.pop_back();
}

bool ShortRotationPlugin::_onInitTween(const Value& target, const Value& value, BasicTween&) {
  if (value.isNumber()) return false;
  runtime::Object* object = target.as<runtime::Object>();
  auto* settings = value.as<runtime::DynamicObject>();
  if (!object || !settings) runtime::throwNullReference();
  bool useRadians = settings->get("useRadians").looseEquals(true);
  for (const auto& [p, end] : std::vector(settings->entries())) {
    if (p == "useRadians") continue;
    double start = PluginValues::readStart(*object, p);
    _initRotation(object, p, start, PluginValues::endValue(start, end), useRadians);
  }
  return true;
}

void ShortRotationPlugin::_initRotation(runtime::Object* target, const std::string& p, double start,
                                        double end, bool useRadians) {
  double cap = useRadians ? std::numbers::pi * 2 : 360;
  double dif = std::fmod(end - start, cap);
  // The remainder changes when the distance is half a turn or more, and then a full turn is taken
  // off. From 10 to 350 the distance 340 becomes -20, ending at -10; exactly 180 becomes -180.
  if (dif != std::fmod(dif, cap / 2)) dif = dif < 0 ? dif + cap : dif - cap;
  _addTween(target, p, start, start + dif, p);
  _overwriteProps.push_back(p);
}

}  // namespace tween::plugins
