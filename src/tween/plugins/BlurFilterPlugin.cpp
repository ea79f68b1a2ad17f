/*
 * Describes a blur tween to initMember: the filter's class name, the starting values of a new
 * filter and the tweenable names.
 */
#include "tween/plugins/BlurFilterPlugin.h"

namespace tween::plugins {

const std::vector<std::string>& BlurFilterPlugin::_propNames() {
  static const std::vector<std::string> names{"blurX", "blurY", "quality"};
  return names;
}

BlurFilterPlugin::BlurFilterPlugin() : FilterPlugin("blurFilter") {}

bool BlurFilterPlugin::_onInitTween(const runtime::Value& target, const runtime::Value& value,
                                    BasicTween& tween) {
  // With zero blur, a new filter starts without visible effect.
  return initMember(target, value, tween, "platform.filters::BlurFilter",
                    {{"blurX", 0}, {"blurY", 0}, {"quality", qualityOf(value)}}, _propNames());
}

}  // namespace tween::plugins
