/*
 * Holds the conversions that setup and updates share, so that plugins treat relative ends and
 * setter methods alike. It keeps no state; callers remember the result of isFunction and hand it
 * back to write.
 */
#include "tween/plugins/PluginValues.h"

#include <algorithm>

#include "runtime/core/Conversions.h"
#include "runtime/core/Function.h"

namespace tween::plugins {

using runtime::Function;
using runtime::Value;

double PluginValues::relativeChange(const Value& end) {
  std::string text = end.toString();
  std::erase(text, '=');
  return runtime::toNumber(text);
}

double PluginValues::endValue(double start, const Value& end) {
  // From a start of 100, the number 20 ends at 20 but the text "20" ends at 120, and "-=5" ends at
  // 95.
  return end.isNumber() ? end.asNumber() : start + relativeChange(end);
}

double PluginValues::roundHalfAway(double value) {
  // The conversion truncates towards zero, so the half is added away from it: 2.5 gives 3 and -2.5
  // gives -3.
  return runtime::toInt32(value > 0 ? value + 0.5 : value - 0.5);
}

bool PluginValues::isFunction(runtime::Object& target, const std::string& name) {
  return target.getProperty(name).as<Function>() != nullptr;
}

double PluginValues::readStart(runtime::Object& target, const std::string& name) {
  Value v = target.getProperty(name);
  Function* member = v.as<Function>();
  if (!member) return v.toNumber();
  if (name.compare(0, 3, "set") == 0) {
    std::string getter = "get" + name.substr(3);
    if (target.hasProperty(getter)) {
      if (auto f = target.getProperty(getter).asRef<Function>()) return f->call({}).toNumber();
    }
  }
  // Without a matching getter the method itself is called with no arguments and must return the
  // current value.
  return member->call({}).toNumber();
}

void PluginValues::write(runtime::Object& target, const std::string& name, const Value& value,
                         bool isFunction) {
  if (!isFunction) return target.setProperty(name, value);
  Value arg[] = {value};
  target.getProperty(name).asRef<Function>()->call(arg);
}

}  // namespace tween::plugins
