#pragma once

#include <cstdint>
#include <vector>

#include "tween/plugins/ColorProp.h"
#include "tween/plugins/TweenPlugin.h"

namespace tween::plugins {

// "hexColors": properties holding 0xRRGGBB colours, each channel moving on its own.
class HexColorsPlugin : public TweenPlugin {
 public:
  static constexpr double API = 2;
  HexColorsPlugin();

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
  void setRatio(double v) override;
  bool _kill(runtime::DynamicObject& lookup) override;
  // Prepares one colour property of any object; equal colours make nothing.
  virtual void _initColor(runtime::Object* target, const std::string& p, uint32_t end);

  std::vector<ColorProp> _colors;
};

}  // namespace tween::plugins
