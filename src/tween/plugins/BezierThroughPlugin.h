#pragma once

#include "tween/plugins/BezierPlugin.h"

namespace tween::plugins {

// "bezierThrough": a Bezier path that passes through every listed point.
class BezierThroughPlugin : public BezierPlugin {
 public:
  static constexpr double API = 2;
  BezierThroughPlugin();

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
};

}  // namespace tween::plugins
