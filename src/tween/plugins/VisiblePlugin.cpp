/*
 * Shows a target's requested visibility only at one end of the tween and its initial visibility at
 * any other moment.
 */
#include "tween/plugins/VisiblePlugin.h"

namespace tween::plugins {

using runtime::Value;

VisiblePlugin::VisiblePlugin() : TweenPlugin("visible") {}

bool VisiblePlugin::_onInitTween(const Value& target, const Value& value, BasicTween& tween) {
  _target = target.asRef<runtime::Object>();
  if (!_target) runtime::throwNullReference();
  _tween = &tween;
  _progress = core::truthy(tween.vars->get("runBackwards")) ? 0 : 1;
  _initVal = _target->getProperty("visible").toBoolean();
  _visible = value.toBoolean();
  return true;
}

void VisiblePlugin::setRatio(double v) {
  // The ratio alone is not enough: a tween running backwards has _progress 0, so it matches at
  // time 0, not at full duration.
  bool atEnd = (v == 0 || v == 1) && _progress == _tween->_time / _tween->_duration;
  _target->setProperty("visible", atEnd ? _visible : _initVal);
}

}  // namespace tween::plugins
