/*
 * Tweens its own frame field instead of the clip: setup queues a rounded entry on the plugin
 * itself, and each update lets the base write the field before the clip is sent there.
 */
#include "tween/plugins/FramePlugin.h"

#include <cmath>

#include "tween/plugins/PluginValues.h"

namespace tween::plugins {

using runtime::Value;

FramePlugin::FramePlugin() : TweenPlugin("frame,frameLabel,frameForward,frameBackward") {}

bool FramePlugin::_onInitTween(const Value& target, const Value& value, BasicTween&) {
  _target = target.asRef<platform::display::MovieClip>();
  // Text is a relative count of frames, so it is checked as such.
  double checked = value.isNumber() ? value.asNumber() : PluginValues::relativeChange(value);
  if (!_target || std::isnan(checked)) return false;
  frame = _target->currentFrame();
  // The value is passed unconverted so that text stays relative: at frame 10, "+=5" ends at 15
  // while the number 5 ends at 5.
  _addTween(this, "frame", frame, value, "frame", true);
  return true;
}

void FramePlugin::setRatio(double v) {
  TweenPlugin::setRatio(v);
  _target->gotoAndStop(frame);
}

RUNTIME_DEFINE_CLASS(FramePlugin, "tween.plugins::FramePlugin",
                     c.base<runtime::Object>().variable("frame", &FramePlugin::frame))

}  // namespace tween::plugins
