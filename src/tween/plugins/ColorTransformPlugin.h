#pragma once

#include "tween/plugins/TintPlugin.h"

namespace tween::plugins {

// "colorTransform": any multipliers and offsets, a tint with an amount, an exposure or a
// brightness, on a native display object or on a colour transform itself.
class ColorTransformPlugin : public TintPlugin {
 public:
  static constexpr double API = 2;
  ColorTransformPlugin();

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
};

}  // namespace tween::plugins
