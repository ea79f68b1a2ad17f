/*
 * Reuses the Bezier path code under its own property name, passing true to _init so that segments
 * join at the listed points.
 */
#include "tween/plugins/BezierThroughPlugin.h"

namespace tween::plugins {

BezierThroughPlugin::BezierThroughPlugin() {
  _propName = "bezierThrough";
}

bool BezierThroughPlugin::_onInitTween(const runtime::Value&, const runtime::Value& value,
                                       BasicTween& tween) {
  auto* points = value.as<runtime::Array>();
  if (!points) return false;
  _init(tween, *points, true);
  return true;
}

}  // namespace tween::plugins
