#pragma once

#include "tween/plugins/TweenPlugin.h"

namespace tween::plugins {

// "autoAlpha": fades "alpha" and keeps "visible" false exactly while alpha is 0.
class AutoAlphaPlugin : public TweenPlugin {
 public:
  static constexpr double API = 2;
  AutoAlphaPlugin();

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
  void setRatio(double v) override;
  bool _kill(runtime::DynamicObject& lookup) override;

  runtime::Ref<runtime::Object> _target;
  // Another tween has taken "visible" over.
  bool _ignoreVisible = false;
};

}  // namespace tween::plugins
