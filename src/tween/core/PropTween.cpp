/*
 * Builds a property record, links it in front of a list and settles which write path `apply()`
 * later follows. Plugins are tested first, then registered setters, then methods; a target
 * matching none of these is left to `setProperty`.
 */
#include "tween/core/PropTween.h"

namespace tween::core {

using runtime::Function;
using runtime::Ref;
using runtime::Value;

PropTween::PropTween(runtime::Object* target, std::string property, double start, double change,
                     std::string name, bool isPlugin, Ref<PropTween> next, int priority)
    : pr(priority),
      c(change),
      p(std::move(property)),
      s(start),
      t(target),
      pg(isPlugin),
      n(std::move(name)) {
  if (next) {
    // The back link is set first because the move below empties `next`.
    next->_prev = this;
    _next = std::move(next);
  }
  if (isPlugin) {
    plugin_ = Ref<PluginHooks>(dynamic_cast<PluginHooks*>(target));
    f = true;  // "setRatio" is a method
    return;
  }
  const runtime::PropertyInfo* info = t->classInfo().findProperty(p);
  if (info && info->set) {
    setter_ = info;
    // Points into the class's property entry, which must therefore outlive the record.
    if (info->setNumber) numberSetter_ = &info->setNumber;
    return;
  }
  if (Ref<Function> m = t->getProperty(p).asRef<Function>()) {
    f = true;
    // A bound method would hold the target; the tween decides how long that lives.
    Ref<Function> weak = m->weakBinding();
    method_ = weak ? weak : m;
  }
}

void PropTween::callMethod(double value) {
  Value arg[] = {Value(value)};
  method_->call(arg);
}

}  // namespace tween::core
