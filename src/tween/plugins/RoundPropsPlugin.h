#pragma once

#include "tween/plugins/TweenPlugin.h"

namespace tween::plugins {

// "roundProps": once all properties of its tween are set up, takes over the tween's entries of
// the listed names and writes them as whole numbers, after everything else.
class RoundPropsPlugin : public TweenPlugin {
 public:
  static constexpr double API = 2;
  RoundPropsPlugin();

  bool _onInitTween(const runtime::Value& target, const runtime::Value& value,
                    BasicTween& tween) override;
  bool hasEventHook(std::string_view type) const override { return type == "_onInitAllProps"; }
  bool onEvent(std::string_view type) override;
  virtual void _add(runtime::Object* target, const std::string& p, double s, double c);
  virtual bool _onInitAllProps();

  // The owning tween, which holds this plugin.
  BasicTween* _tween = nullptr;

 private:
  void takeOver(core::PropTween& pt, const std::string& name);
};

}  // namespace tween::plugins
