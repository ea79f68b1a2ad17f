#pragma once

#include "tween/plugins/TweenPlugin.h"

namespace tween::plugins {

// "volume": the volume of whatever has a "soundTransform". The transform handed out is a copy,
// so it is assigned back after every change.
class VolumePlugin : public TweenPlugin {
 public:
  static constexpr double API = 2;
  VolumePlugin();

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
  void setRatio(double v) override;

  runtime::Ref<runtime::Object> _target;
  runtime::Ref<runtime::Object> _st;
};

}  // namespace tween::plugins
