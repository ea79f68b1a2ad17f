#pragma once

#include <vector>

#include "runtime/core/Array.h"
#include "tween/plugins/ArrayTweenInfo.h"
#include "tween/plugins/TweenPlugin.h"

namespace tween::plugins {

// "endArray": moves the numeric elements of the target Array, in place, towards an end Array.
class EndArrayPlugin : public TweenPlugin {
 public:
  static constexpr double API = 2;
  EndArrayPlugin();

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
  void setRatio(double v) override;
  void _roundProps(runtime::DynamicObject& lookup, bool value = true) override;
  virtual void _init(const runtime::Ref<runtime::Array>& start, const runtime::Array& end);

  bool _round = false;
  runtime::Ref<runtime::Array> _a;  // the array changed: the start array, written in place
  std::vector<ArrayTweenInfo> _info;
};

}  // namespace tween::plugins
