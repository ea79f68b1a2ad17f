#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/DynamicObject.h"
#include "tween/BasicTween.h"
#include "tween/core/PluginHooks.h"
#include "tween/core/PropTween.h"

namespace tween::plugins {

// Base of the tween plugins: a list of property tweens of its own, applied at the tween's ratio,
// with the shared rules for relative end values, rounding and killing single names.
class TweenPlugin : public core::PluginHooks {
 public:
  static constexpr double version = 12;
  static constexpr double API = 2;

  // A plugin class as activation sees it: its interface version and how to make one.
  struct PluginClass {
    double api;
    BasicTween::PluginFactory create;
  };
  template <class T>
  static PluginClass classOf() {
    return {T::API, [] { return runtime::Ref<core::PluginHooks>(runtime::make<T>()); }};
  }

  // `props` is a comma-separated list of the names the plugin controls; the first names it.
  explicit TweenPlugin(const std::string& props = "", int priority = 0);

  // Registers the classes under their names (earlier entries win) and installs the event hub.
  static bool activate(const std::vector<PluginClass>& plugins);
  // The hub behind BasicTween::_onPluginEvent.
  static bool _onTweenEvent(std::string_view type, BasicTween& tween);

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
  void setRatio(double v) override;
  bool _kill(runtime::DynamicObject& lookup) override;
  bool hasEventHook(std::string_view) const override { return false; }
  bool onEvent(std::string_view) override { return false; }
  virtual void _roundProps(runtime::DynamicObject& lookup, bool value = true);
  // Adds one entry (at the head) unless the property would not move.
  virtual void _addTween(runtime::Object* target, const std::string& propName, double start,
                         const runtime::Value& end, const std::string& overwriteProp = "",
                         bool round = false);

  std::string _propName;
  runtime::Ref<core::PropTween> _firstPT;
};

}  // namespace tween::plugins
