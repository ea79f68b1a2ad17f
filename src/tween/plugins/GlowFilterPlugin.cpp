/*
 * Supplies the shared filter code with what is specific to a glow: the properties that may change
 * and the starting values of a new filter.
 */
#include "tween/plugins/GlowFilterPlugin.h"

#include <cmath>

#include "runtime/core/Reflect.h"

namespace tween::plugins {

const std::vector<std::string>& GlowFilterPlugin::_propNames() {
  static const std::vector<std::string> names{"color",    "alpha",   "blurX", "blurY",
                                              "strength", "quality", "inner", "knockout"};
  return names;
}

GlowFilterPlugin::GlowFilterPlugin() : FilterPlugin("glowFilter") {}

bool GlowFilterPlugin::_onInitTween(const runtime::Value& target, const runtime::Value& value,
                                    BasicTween& tween) {
  double strength = runtime::getProperty(value, "strength").toNumber();
  // A strength of 0 starts a new filter at 1, so that it has a distance to move; a missing or
  // non-numeric one also gives 1.
  if (strength == 0 || std::isnan(strength)) strength = 1;
  // Strength, quality, inner and knockout start at the requested values where these are usable, so
  // _initFilter finds them equal and a new glow mainly moves in colour, alpha and blur.
  return initMember(target, value, tween, "platform.filters::GlowFilter",
                    {{"color", 0xFFFFFF},
                     {"alpha", 0},
                     {"blurX", 0},
                     {"blurY", 0},
                     {"strength", strength},
                     {"quality", qualityOf(value)},
                     {"inner", runtime::getProperty(value, "inner").toBoolean()},
                     {"knockout", runtime::getProperty(value, "knockout").toBoolean()}},
                    _propNames());
}

}  // namespace tween::plugins
