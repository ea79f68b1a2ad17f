/*
 * Fades alpha through a property tween added to the base plugin, then derives visible from the
 * alpha just written.
 */
#include "tween/plugins/AutoAlphaPlugin.h"

namespace tween::plugins {

using runtime::Value;

AutoAlphaPlugin::AutoAlphaPlugin() : TweenPlugin("autoAlpha,alpha,visible") {}

bool AutoAlphaPlugin::_onInitTween(const Value& target, const Value& value, BasicTween&) {
  _target = target.asRef<runtime::Object>();
  if (!_target) runtime::throwNullReference();
  _addTween(_target.get(), "alpha", _target->getProperty("alpha").toNumber(), value, "alpha");
  return true;
}

void AutoAlphaPlugin::setRatio(double v) {
  // The base call has to come first, because alpha is read back from the target below.
  TweenPlugin::setRatio(v);
  if (_ignoreVisible) return;
  _target->setProperty("visible", !_target->getProperty("alpha").looseEquals(0));
}

bool AutoAlphaPlugin::_kill(runtime::DynamicObject& lookup) {
  _ignoreVisible = lookup.has("visible");
  return TweenPlugin::_kill(lookup);
}

}  // namespace tween::plugins
