/*
 * Records an entry for each array element that has to move, then writes the interpolated values
 * into that same start array at every ratio.
 */
#include "tween/plugins/EndArrayPlugin.h"

#include "tween/plugins/PluginValues.h"

namespace tween::plugins {

using runtime::Array;
using runtime::Value;

EndArrayPlugin::EndArrayPlugin() : TweenPlugin("endArray") {}

bool EndArrayPlugin::_onInitTween(const Value&, const Value& value, BasicTween& tween) {
  auto start = tween.target().asRef<Array>();
  auto* end = value.as<Array>();
  if (!start || !end) return false;
  _init(start, *end);
  return true;
}

void EndArrayPlugin::_init(const runtime::Ref<Array>& start, const Array& end) {
  _a = start;
  for (uint32_t i = end.length(); i-- > 0;) {
    Value s = start->get(i), e = end.get(i);
    // Equal or absent start elements get no entry, so setRatio leaves them alone. From 1, 5 to 1,
    // 9 only index 1 is recorded, with start 5 and change 4.
    if (s.looseEquals(e) || s.isNullish()) continue;
    _info.push_back({i, s.toNumber(), e.toNumber() - s.toNumber()});
  }
}

void EndArrayPlugin::setRatio(double v) {
  for (size_t k = _info.size(); k-- > 0;) {
    const ArrayTweenInfo& info = _info[k];
    double value = info.c * v + info.s;
    _a->set(info.i, _round ? PluginValues::roundHalfAway(value) : value);
  }
}

void EndArrayPlugin::_roundProps(runtime::DynamicObject& lookup, bool value) {
  if (lookup.has("endArray")) _round = value;
}

}  // namespace tween::plugins
