#pragma once

#include <array>
#include <string_view>

#include "platform/geom/ColorTransform.h"
#include "tween/plugins/TweenPlugin.h"

namespace tween::plugins {

// "tint": tweens the colour transform of a native display object towards a solid colour (no
// colour: towards no tint), keeping its transparency. The display object hands out copies of its
// colour transform, so the tweened one is assigned back after every update.
class TintPlugin : public TweenPlugin {
 public:
  static constexpr double API = 2;
  static constexpr std::array<std::string_view, 8> _props{
      "redMultiplier", "greenMultiplier", "blueMultiplier", "alphaMultiplier",
      "redOffset",     "greenOffset",     "blueOffset",     "alphaOffset"};

  TintPlugin();

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
  void setRatio(double v) override;
  // Tweens every field that differs from `start` to `end`.
  virtual void _init(const runtime::Ref<platform::geom::ColorTransform>& start,
                     platform::geom::ColorTransform& end);

  runtime::Ref<platform::geom::ColorTransform> _ct;
  // The display object's "transform"; null when the target is a colour transform itself.
  runtime::Ref<runtime::Object> _transform;

 protected:
  // Binds to the display object's transform and returns its colour transform; null for targets
  // that are not native display objects.
  runtime::Ref<platform::geom::ColorTransform> bindDisplayObject(const runtime::Value& target);
};

}  // namespace tween::plugins
