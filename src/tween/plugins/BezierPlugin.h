#pragma once

#include <array>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Array.h"
#include "tween/plugins/TweenPlugin.h"

namespace tween::plugins {

// "bezier": moves numeric properties along chained quadratic Bezier segments that bend towards
// the listed points; with "orientToBezier" a rotation property faces along the path.
class BezierPlugin : public TweenPlugin {
 public:
  static constexpr double API = 2;
  static constexpr double _RAD2DEG = 180 / std::numbers::pi;
  // start, control, end
  using Segment = std::array<double, 3>;
  // Per property name, in the order first met.
  using PointLists = std::vector<std::pair<std::string, std::vector<double>>>;
  using SegmentLists = std::vector<std::pair<std::string, std::vector<Segment>>>;

  BezierPlugin();

  // Point lists to segments: through the points, or bending towards them (control points).
  static SegmentLists parseBeziers(const PointLists& props, bool through = false);

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
  void setRatio(double v) override;
  bool _kill(runtime::DynamicObject& lookup) override;
  void _roundProps(runtime::DynamicObject& lookup, bool value = true) override;
  virtual void _init(BasicTween& tween, const runtime::Array& beziers, bool through);

  bool _orient = false;
  bool _round = false;
  // Receives the look-ahead values while orienting.
  runtime::Ref<runtime::DynamicObject> _future;
  runtime::Ref<runtime::Array> _orientData;
  runtime::Ref<runtime::Object> _target;
  SegmentLists _beziers;
  // Names whose member on the target is a setter method.
  runtime::Ref<runtime::DynamicObject> _funcLookup;

 private:
  // Writes every property at `v` into `target` (the look-ahead object takes plain values).
  void applyAt(double v, runtime::Object& target);
  void orient(double v);
};

}  // namespace tween::plugins
