#pragma once

#include "tween/plugins/FilterPlugin.h"

namespace tween::plugins {

// "blurFilter": tweens the last blur filter of a display object, or a new one without blur.
class BlurFilterPlugin : public FilterPlugin {
 public:
  static constexpr double API = 2;
  // The filter properties a tween may change.
  static const std::vector<std::string>& _propNames();

  BlurFilterPlugin();
  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
};

}  // namespace tween::plugins
