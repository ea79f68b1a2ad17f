/*
 * Tweens the fields of a colour transform held by the plugin and assigns it to the display
 * object's transform after each update. Setup reads the current transform, builds the end one and
 * passes both to _init, which queues only the fields that differ.
 */
#include "tween/plugins/TintPlugin.h"

#include "platform/display/DisplayObject.h"

namespace tween::plugins {

using platform::geom::ColorTransform;
using runtime::Ref;
using runtime::Value;

TintPlugin::TintPlugin() : TweenPlugin("tint,colorTransform,removeTint") {}

Ref<ColorTransform> TintPlugin::bindDisplayObject(const Value& target) {
  if (!target.as<platform::display::DisplayObject>()) return nullptr;
  _transform = target.asObject()->getProperty("transform").asRef<runtime::Object>();
  if (!_transform) runtime::throwNullReference();
  Ref<ColorTransform> current = _transform->getProperty("colorTransform").asRef<ColorTransform>();
  if (!current) runtime::throwNullReference();
  return current;
}

bool TintPlugin::_onInitTween(const Value& target, const Value& value, BasicTween& tween) {
  Ref<ColorTransform> start = bindDisplayObject(target);
  if (!start) return false;
  auto end = runtime::make<ColorTransform>();
  // The flag is read from the tween's settings, so removeTint set to true also overrides a tint
  // colour given beside it.
  if (!value.isNullish() && !tween.vars->get("removeTint").looseEquals(true)) {
    end->setColor(value.toUint32());
  }
  // Copied after setColor so that both alpha fields equal the start and _init queues nothing for
  // them.
  end->alphaMultiplier = start->alphaMultiplier;
  end->alphaOffset = start->alphaOffset;
  _init(start, *end);
  return true;
}

void TintPlugin::_init(const Ref<ColorTransform>& start, ColorTransform& end) {
  _ct = start;
  for (auto name = _props.rbegin(); name != _props.rend(); ++name) {
    double from = _ct->getProperty(*name).toNumber();
    Value target = end.getProperty(*name);
    // The shared name "tint" lets a kill of that one name drop the entries of all fields.
    if (from != target.toNumber()) _addTween(_ct.get(), std::string(*name), from, target, "tint");
  }
}

void TintPlugin::setRatio(double v) {
  TweenPlugin::setRatio(v);
  if (_transform) _transform->setProperty("colorTransform", _ct);
}

}  // namespace tween::plugins
