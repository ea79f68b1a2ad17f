/*
 * Describes a bevel tween to initMember: the filter's class name, the starting values of a new
 * filter and the names that may be tweened.
 */
#include "tween/plugins/BevelFilterPlugin.h"

namespace tween::plugins {

const std::vector<std::string>& BevelFilterPlugin::_propNames() {
  static const std::vector<std::string> names{
      "distance",    "angle", "highlightColor", "highlightAlpha", "shadowColor",
      "shadowAlpha", "blurX", "blurY",          "strength",       "quality"};
  return names;
}

BevelFilterPlugin::BevelFilterPlugin() : FilterPlugin("bevelFilter") {}

bool BevelFilterPlugin::_onInitTween(const runtime::Value& target, const runtime::Value& value,
                                     BasicTween& tween) {
  // Strength 0 gives a new bevel no visible effect until the tween raises it. Quality is the one
  // default taken from the tween's value; the others are constants.
  return initMember(target, value, tween, "platform.filters::BevelFilter",
                    {{"distance", 0},
                     {"angle", 0},
                     {"highlightColor", 0xFFFFFF},
                     {"highlightAlpha", 0.5},
                     {"shadowColor", 0},
                     {"shadowAlpha", 0.5},
                     {"blurX", 2},
                     {"blurY", 2},
                     {"strength", 0},
                     {"quality", qualityOf(value)}},
                    _propNames());
}

}  // namespace tween::plugins
