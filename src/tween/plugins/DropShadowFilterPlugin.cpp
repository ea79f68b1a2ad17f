/*
 * Describes a drop shadow tween to initMember: the filter's class name, the starting values of a
 * new filter and the names that may be tweened.
 */
#include "tween/plugins/DropShadowFilterPlugin.h"

#include "runtime/core/Reflect.h"

namespace tween::plugins {

const std::vector<std::string>& DropShadowFilterPlugin::_propNames() {
  static const std::vector<std::string> names{"distance", "angle",    "color",     "alpha",
                                              "blurX",    "blurY",    "strength",  "quality",
                                              "inner",    "knockout", "hideObject"};
  return names;
}

DropShadowFilterPlugin::DropShadowFilterPlugin() : FilterPlugin("dropShadowFilter") {}

bool DropShadowFilterPlugin::_onInitTween(const runtime::Value& target, const runtime::Value& value,
                                          BasicTween& tween) {
  // A new shadow is hidden by its alpha of 0 alone; strength is already 1, so raising alpha is
  // enough to show it. Quality and the three switches come from the tween's value, which gives a
  // new filter these settings from the start.
  return initMember(target, value, tween, "platform.filters::DropShadowFilter",
                    {{"distance", 0},
                     {"angle", 45},
                     {"color", 0},
                     {"alpha", 0},
                     {"blurX", 0},
                     {"blurY", 0},
                     {"strength", 1},
                     {"quality", qualityOf(value)},
                     {"inner", runtime::getProperty(value, "inner").toBoolean()},
                     {"knockout", runtime::getProperty(value, "knockout").toBoolean()},
                     {"hideObject", runtime::getProperty(value, "hideObject").toBoolean()}},
                    _propNames());
}

}  // namespace tween::plugins
