#pragma once

#include "tween/plugins/FilterPlugin.h"

namespace tween::plugins {

// "glowFilter": tweens the last glow filter of a display object, or a new transparent white one.
class GlowFilterPlugin : public FilterPlugin {
 public:
  static constexpr double API = 2;
  // The filter properties a tween may change.
  static const std::vector<std::string>& _propNames();

  GlowFilterPlugin();
  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
};

}  // namespace tween::plugins
