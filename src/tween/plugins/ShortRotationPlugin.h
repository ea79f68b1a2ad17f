#pragma once

#include "tween/plugins/TweenPlugin.h"

namespace tween::plugins {

// "shortRotation": turns each listed property the shorter way round (degrees, or radians with
// "useRadians").
class ShortRotationPlugin : public TweenPlugin {
 public:
  static constexpr double API = 2;
  ShortRotationPlugin();

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
  virtual void _initRotation(runtime::Object* target, const std::string& p, double start,
                             double end, bool useRadians = false);
};

}  // namespace tween::plugins
