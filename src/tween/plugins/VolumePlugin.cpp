/*
 * Fades the volume inside a target's sound transform. Init keeps the transform in _st and
 * registers its volume with the base class; each later ratio step updates _st and then hands it
 * back to the target.
 */
#include "tween/plugins/VolumePlugin.h"

#include <cmath>

namespace tween::plugins {

using runtime::Value;

VolumePlugin::VolumePlugin() : TweenPlugin("volume") {}

bool VolumePlugin::_onInitTween(const Value& target, const Value& value, BasicTween&) {
  runtime::Object* object = target.as<runtime::Object>();
  if (!object) runtime::throwNullReference();
  // A target with its own "volume" property is declined here.
  if (std::isnan(value.toNumber()) || object->hasProperty("volume") ||
      !object->hasProperty("soundTransform")) {
    return false;
  }
  _target = runtime::Ref<runtime::Object>(object);
  _st = _target->getProperty("soundTransform").asRef<runtime::Object>();
  if (!_st) runtime::throwNullReference();
  _addTween(_st.get(), "volume", _st->getProperty("volume").toNumber(), value, "volume");
  return true;
}

void VolumePlugin::setRatio(double v) {
  TweenPlugin::setRatio(v);
  _target->setProperty("soundTransform", _st);
}

}  // namespace tween::plugins
