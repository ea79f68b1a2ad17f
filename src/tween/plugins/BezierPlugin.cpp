/*
 * Turns a list of point objects into one chain of quadratic segments per property and evaluates
 * the chains at the tween's ratio. _init gathers a number list for each property name, starting
 * with the target's present value, and parseBeziers cuts the lists into segments. On each step
 * setRatio writes the values through applyAt; if a rotation has to follow the path, orient runs
 * applyAt again into _future to find the direction of travel.
 */
#include "tween/plugins/BezierPlugin.h"

#include <algorithm>
#include <cmath>

#include "tween/plugins/PluginValues.h"

namespace tween::plugins {

using runtime::Array;
using runtime::DynamicObject;
using runtime::Object;
using runtime::Value;

BezierPlugin::BezierPlugin()
    : TweenPlugin("bezier"),
      _future(runtime::make<DynamicObject>()),
      _funcLookup(runtime::make<DynamicObject>()) {
  // Needs a non-empty list from the base constructor; _init later appends the names of the
  // properties on the path.
  _overwriteProps.pop_back();
}

bool BezierPlugin::_onInitTween(const Value&, const Value& value, BasicTween& tween) {
  auto* points = value.as<Array>();
  if (!points) return false;
  _init(tween, *points, false);
  return true;
}

void BezierPlugin::_init(BasicTween& tween, const Array& beziers, bool through) {
  _target = tween.target().asRef<Object>();
  if (!_target) runtime::throwNullReference();
  Value orientSetting = tween.vars->get("orientToBezier");
  if (orientSetting.looseEquals(true)) {
    // Plain true stands for one entry: two position names, the rotation name, degrees to add and
    // the look-ahead step.
    _orientData = runtime::make<Array>(std::initializer_list<Value>{
        runtime::make<Array>(std::initializer_list<Value>{"x", "y", "rotation", 0, 0.01})});
    _orient = true;
  } else if (auto list = orientSetting.asRef<Array>()) {
    _orientData = list;
    _orient = true;
  }
  PointLists props;
  auto listOf = [&props](const std::string& p) -> std::vector<double>* {
    auto it = std::find_if(props.begin(), props.end(), [&](const auto& e) { return e.first == p; });
    return it == props.end() ? nullptr : &it->second;
  };
  for (const Value& point : beziers.items()) {
    auto* values = point.as<DynamicObject>();
    if (!values) runtime::throwNullReference();
    for (const auto& [p, v] : values->entries()) {
      _funcLookup->set(p, PluginValues::isFunction(*_target, p));
      double start = PluginValues::readStart(*_target, p);
      std::vector<double>* list = listOf(p);
      // The list opens with the start value, and each point is resolved against that start, not
      // against the point before it. With x at 0 and points 100 and 50 the list is 0, 100, 50.
      if (!list) list = &props.emplace_back(p, std::vector<double>{start}).second;
      list->push_back(PluginValues::endValue(start, v));
    }
  }
  for (auto& [p, list] : props) {
    _overwriteProps.push_back(p);
    Value end = tween.vars->get(p);
    if (end.isNullish()) continue;
    // A tween variable of the same name becomes the last point. It is then killed and removed, so
    // that the path alone drives the property.
    list.push_back(PluginValues::endValue(list.front(), end));
    // The tween stops tweening the name itself, without recording it as overwritten.
    auto kill = runtime::vars({{"_tempKill", true}, {p, true}});
    tween._kill(kill.get(), _target.get());
    tween.vars->remove(p);
  }
  _beziers = parseBeziers(props, through);
}

// A list of fewer than two numbers yields no segments, and applyAt skips that property.
BezierPlugin::SegmentLists BezierPlugin::parseBeziers(const PointLists& props, bool through) {
  SegmentLists all;
  for (const auto& [p, a] : props) {
    std::vector<Segment> segments;
    size_t n = a.size();
    if (through) {
      if (n > 2) {
        // For 0, 100, 50 the first control point is 100 - 50 / 4 = 87.5.
        segments.push_back({a[0], a[1] - (a[2] - a[0]) / 4, a[1]});
        for (size_t i = 1; i + 1 < n; ++i) {
          double c = segments.back()[1];
          // Mirrors the previous control point about the shared point, so the direction does not
          // break at the joint: 87.5 about 100 gives 112.5.
          segments.push_back({a[i], a[i] + (a[i] - c), a[i + 1]});
        }
      } else if (n == 2) {
        segments.push_back({a[0], (a[0] + a[1]) / 2, a[1]});
      }
    } else if (n > 3) {
      // Inner points act as control points and the joints lie midway between them: 0, 100, 50, 200
      // gives (0, 100, 75) and (75, 50, 200).
      segments.push_back({a[0], a[1], (a[1] + a[2]) / 2});
      for (size_t i = 2; i + 2 < n; ++i) {
        segments.push_back({segments.back()[2], a[i], (a[i] + a[i + 1]) / 2});
      }
      segments.push_back({segments.back()[2], a[n - 2], a[n - 1]});
    } else if (n == 3) {
      segments.push_back({a[0], a[1], a[2]});
    } else if (n == 2) {
      segments.push_back({a[0], (a[0] + a[1]) / 2, a[1]});
    }
    all.emplace_back(p, std::move(segments));
  }
  return all;
}

void BezierPlugin::applyAt(double v, Object& target) {
  bool lookAhead = &target == _future.get();
  for (const auto& [p, segments] : _beziers) {
    if (segments.empty()) continue;
    double value;
    // The end value is taken exactly as stored, without interpolation or rounding.
    if (v == 1) {
      value = segments.back()[2];
    } else {
      double n = static_cast<double>(segments.size());
      // Ratios below 0 stay in the first segment and those above 1 in the last, so an overshooting
      // ease extends the end curves. With two segments, 0.75 gives i = 1 and t = 0.5.
      size_t i = v < 0 ? 0 : v >= 1 ? segments.size() - 1 : static_cast<size_t>(n * v);
      double t = n * (v - static_cast<double>(i) * (1 / n));
      const auto& [s, c, e] = segments[i];
      value = s + t * (2 * (1 - t) * (c - s) + t * (e - s));
      if (_round) value = PluginValues::roundHalfAway(value);
    }
    PluginValues::write(target, p, value, !lookAhead && _funcLookup->get(p).toBoolean());
  }
}

void BezierPlugin::setRatio(double v) {
  // Must precede orient, which reads the new position back from the target.
  applyAt(v, *_target);
  if (_orient) orient(v);
}

void BezierPlugin::orient(double v) {
  auto current = runtime::make<DynamicObject>();
  const auto& entries = _orientData->items();
  auto field = [](const Value& entry, uint32_t i) {
    auto* list = entry.as<Array>();
    if (!list) runtime::throwNullReference();
    return list->get(i);
  };
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    for (uint32_t i : {0u, 1u}) {
      std::string name = field(*it, i).toString();
      current->set(name, _target->getProperty(name));
    }
  }
  bool round = _round;
  // Rounded look-ahead values could coincide with the current position and lose the angle, so
  // rounding is suspended here.
  _round = false;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    Value step = field(*it, 4);
    // A zero step would leave no distance to measure, hence the fallback to 0.01. At the end of
    // the tween the sum passes 1 and the last segment is extended.
    applyAt(v + (core::truthy(step) ? step.toNumber() : 0.01), *_future);
    double add = field(*it, 3).toNumber();
    if (std::isnan(add)) add = 0;
    std::string x = field(*it, 0).toString(), y = field(*it, 1).toString();
    double dx = _future->get(x).toNumber() - current->get(x).toNumber();
    double dy = _future->get(y).toNumber() - current->get(y).toNumber();
    std::string rotation = field(*it, 2).toString();
    PluginValues::write(*_target, rotation, std::atan2(dy, dx) * _RAD2DEG + add,
                        _funcLookup->get(rotation).toBoolean());
  }
  _round = round;
}

bool BezierPlugin::_kill(DynamicObject& lookup) {
  std::erase_if(_beziers, [&](const auto& e) { return lookup.has(e.first); });
  // Loops over a copy, because entries are removed along the way.
  for (const auto& [name, v] : std::vector(_funcLookup->entries())) {
    if (lookup.has(name)) _funcLookup->remove(name);
  }
  return TweenPlugin::_kill(lookup);
}

void BezierPlugin::_roundProps(DynamicObject& lookup, bool value) {
  for (auto it = _overwriteProps.rbegin(); it != _overwriteProps.rend(); ++it) {
    // There is one flag for the whole path, so a single matching name switches rounding for every
    // property.
    if (lookup.has("bezier") || lookup.has("bezierThrough") || lookup.has(*it)) _round = value;
  }
}

}  // namespace tween::plugins
