#pragma once

#include <functional>
#include <string>

#include "runtime/core/ClassInfo.h"
#include "tween/core/PluginHooks.h"

namespace tween::core {

// One tweened property in a doubly linked list (records are pushed in front). The way to write
// the property is resolved once, at construction: a plugin's ratio, a method, a registered
// setter, or the object's own by-name path for dynamic objects.
class PropTween : public runtime::Object {
 public:
  PropTween(runtime::Object* target, std::string property, double start, double change,
            std::string name, bool isPlugin, runtime::Ref<PropTween> next = nullptr,
            int priority = 0);

  // Writes `value` (or hands it to the plugin).
  void apply(double value) {
    if (numberSetter_)
      (*numberSetter_)(t, value);
    else if (plugin_)
      plugin_->setRatio(value);
    else if (setter_)
      setter_->set(t, runtime::Value(value));
    else if (f)
      callMethod(value);
    else
      t->setProperty(p, runtime::Value(value));
  }
  PluginHooks* plugin() const { return plugin_.get(); }
  // The registered setter that takes the number as it is; null for other kinds of writes.
  const runtime::NumberSetter* numberSetter() const { return numberSetter_; }

  PropTween* _prev = nullptr;
  int pr;          // priority: plugins order their records by it; 0 for plain properties
  double c;        // change: end value − start value
  bool f = false;  // the property is a method, called with the value instead of assigned
  std::string p;   // property name on `t` ("setRatio" for a plugin record)
  bool r = false;  // the value is written as a whole number (plugins set it)
  double s;        // start value
  // Not owned: the tween that made the record holds its target.
  runtime::Object* t;  // the object written to: the target, or the plugin instance
  bool pg;             // `t` is a plugin
  runtime::Ref<PropTween> _next;
  std::string n;  // the name the record stands for in the vars: the property or plugin key

 private:
  void callMethod(double value);
  runtime::Ref<PluginHooks> plugin_;
  const runtime::PropertyInfo* setter_ = nullptr;
  const runtime::NumberSetter* numberSetter_ = nullptr;
  runtime::Ref<runtime::Function> method_;
};

}  // namespace tween::core
