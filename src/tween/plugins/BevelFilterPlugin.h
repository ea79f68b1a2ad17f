#pragma once

#include "tween/plugins/FilterPlugin.h"

namespace tween::plugins {

// "bevelFilter": tweens the last bevel of a display object, or a new one of no strength.
class BevelFilterPlugin : public FilterPlugin {
 public:
  static constexpr double API = 2;
  // The filter properties a tween may change.
  static const std::vector<std::string>& _propNames();

  BevelFilterPlugin();
  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
};

}  // namespace tween::plugins
