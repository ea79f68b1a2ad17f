#pragma once

#include "tween/plugins/FilterPlugin.h"

namespace tween::plugins {

// "dropShadowFilter": tweens the last drop shadow of a display object, or a new transparent one.
class DropShadowFilterPlugin : public FilterPlugin {
 public:
  static constexpr double API = 2;
  // The filter properties a tween may change.
  static const std::vector<std::string>& _propNames();

  DropShadowFilterPlugin();
  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
};

}  // namespace tween::plugins
