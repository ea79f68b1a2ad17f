#pragma once

#include "tween/plugins/TweenPlugin.h"

namespace tween::plugins {

// "visible": the requested visibility at the tween's end (at its start for a tween that runs
// backwards), the initial one everywhere else.
class VisiblePlugin : public TweenPlugin {
 public:
  static constexpr double API = 2;
  VisiblePlugin();

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
  void setRatio(double v) override;

  int _progress = 1;
  runtime::Ref<runtime::Object> _target;
  bool _initVal = false;
  bool _visible = false;
  // The owning tween, which holds this plugin.
  BasicTween* _tween = nullptr;
};

}  // namespace tween::plugins
