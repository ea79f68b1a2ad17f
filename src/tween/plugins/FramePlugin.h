#pragma once

#include "platform/display/MovieClip.h"
#include "tween/plugins/TweenPlugin.h"

namespace tween::plugins {

// "frame": plays a native movie clip to a frame number (text counts frames from the current one),
// sending it to a whole frame and stopping it on every render.
class FramePlugin : public TweenPlugin {
  RUNTIME_CLASS
 public:
  static constexpr double API = 2;
  FramePlugin();

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
  void setRatio(double v) override;

  runtime::Ref<platform::display::MovieClip> _target;
  // The frame being tweened (the plugin's own entry writes it).
  int frame = 0;
};

}  // namespace tween::plugins
