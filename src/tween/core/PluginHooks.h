#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/DynamicObject.h"

namespace tween {
class BasicTween;
}

namespace tween::core {

// What a tween asks of a property plugin: take over a settings key when it initialises, follow
// the tween's ratio on every render, give up overwritten names, and hear tween-wide events.
class PluginHooks : public runtime::Object {
 public:
  // True when the plugin takes the key; false lets the tween treat it as a plain property.
  virtual bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                            BasicTween& tween) = 0;
  virtual void setRatio(double ratio) = 0;
  // Forgets the names that are keys of `lookup`.
  virtual bool _kill(runtime::DynamicObject& lookup) = 0;
  // Whether the plugin answers the event `type` ("_onInitAllProps", "_onDisable", "_onEnable"),
  // and the answer itself.
  virtual bool hasEventHook(std::string_view type) const = 0;
  virtual bool onEvent(std::string_view type) = 0;

  int _priority = 0;
  // The tween property names this plugin controls.
  std::vector<std::string> _overwriteProps;
};

}  // namespace tween::core
