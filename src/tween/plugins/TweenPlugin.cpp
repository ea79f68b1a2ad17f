/*
 * Keeps a linked list of property entries and applies them at the ratio the tween passes in.
 * Subclasses fill the list through _addTween during setup; setRatio, _roundProps and _kill then
 * walk it. The static part registers plugin classes with BasicTween and passes tween events to the
 * plugins in a tween's list, sorting that list by priority first when all properties are ready.
 */
#include "tween/plugins/TweenPlugin.h"

#include <cmath>

#include "tween/plugins/PluginValues.h"

namespace tween::plugins {

using core::PropTween;
using runtime::DynamicObject;
using runtime::Ref;
using runtime::Value;

TweenPlugin::TweenPlugin(const std::string& props, int priority) {
  size_t from = 0;
  for (size_t comma; (comma = props.find(',', from)) != std::string::npos; from = comma + 1) {
    _overwriteProps.push_back(props.substr(from, comma - from));
  }
  _overwriteProps.push_back(props.substr(from));
  _propName = _overwriteProps.front();
  _priority = priority;
}

bool TweenPlugin::activate(const std::vector<PluginClass>& plugins) {
  BasicTween::_onPluginEvent() = &TweenPlugin::_onTweenEvent;
  // Walking backwards lets an earlier class overwrite a later one of the same name.
  for (auto it = plugins.rbegin(); it != plugins.rend(); ++it) {
    if (it->api != API) continue;
    // The instance is made only to learn its name; the factory is what gets stored.
    Ref<core::PluginHooks> made = it->create();
    if (auto* plugin = dynamic_cast<TweenPlugin*>(made.get())) {
      BasicTween::_plugins()[plugin->_propName] = it->create;
    }
  }
  return true;
}

bool TweenPlugin::_onTweenEvent(std::string_view type, BasicTween& tween) {
  if (type == "_onInitAllProps") {
    // Stable by descending priority, equal priorities reversed: each goes before the first
    // entry that is not of a higher priority.
    std::vector<Ref<PropTween>> sorted;
    // Entries a and b of priority 0 followed by c of -1 come out as b, a, c. The references in
    // sorted keep the records alive while the list is taken apart and linked again.
    for (Ref<PropTween> pt = tween._firstPT; pt; pt = pt->_next) {
      auto at = sorted.begin();
      while (at != sorted.end() && (*at)->pr > pt->pr) ++at;
      sorted.insert(at, pt);
    }
    tween._firstPT.reset();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
      (*it)->_next = tween._firstPT;
      (*it)->_prev = nullptr;
      if (tween._firstPT) tween._firstPT->_prev = it->get();
      tween._firstPT = *it;
    }
  }
  bool result = false;
  for (Ref<PropTween> pt = tween._firstPT; pt; pt = pt->_next) {
    core::PluginHooks* plugin = pt->pg ? pt->plugin() : nullptr;
    // A true result does not stop the walk, so later plugins still get the event.
    if (plugin && plugin->hasEventHook(type) && plugin->onEvent(type)) result = true;
  }
  return result;
}

bool TweenPlugin::_onInitTween(const Value&, const Value&, BasicTween&) {
  return false;
}

void TweenPlugin::_addTween(runtime::Object* target, const std::string& propName, double start,
                            const Value& end, const std::string& overwriteProp, bool round) {
  if (end.isNullish()) return;
  double change = end.isNumber() ? end.asNumber() - start : PluginValues::relativeChange(end);
  // Leaving out entries with no change means they are not written on updates, so other code can
  // set those properties meanwhile.
  if (change == 0 || std::isnan(change)) return;
  // Another plugin's "setRatio" is driven like a tween drives its plugins.
  bool viaPlugin = propName == "setRatio" && dynamic_cast<core::PluginHooks*>(target) != nullptr;
  _firstPT = runtime::make<PropTween>(target, propName, start, change,
                                      overwriteProp.empty() ? propName : overwriteProp, viaPlugin,
                                      _firstPT);
  _firstPT->pg = false;
  _firstPT->r = round;
}

void TweenPlugin::setRatio(double v) {
  for (PropTween* pt = _firstPT.get(); pt; pt = pt->_next.get()) {
    // With start 10 and change 5, ratio 0.5 gives 12.5, written as 13 when the entry is rounded.
    double value = pt->c * v + pt->s;
    pt->apply(pt->r ? PluginValues::roundHalfAway(value) : value);
  }
}

void TweenPlugin::_roundProps(DynamicObject& lookup, bool value) {
  // The plugin's own name in the lookup selects all its entries.
  bool all = lookup.has(_propName);
  std::string prefix = _propName + "_";
  for (PropTween* pt = _firstPT.get(); pt; pt = pt->_next.get()) {
    std::string name = pt->n;
    // Entry names may carry the plugin's name as a prefix: for a plugin named frame, frame_x is
    // looked up as x.
    for (size_t at; (at = name.find(prefix)) != std::string::npos;) name.erase(at, prefix.size());
    if (all || lookup.has(name)) pt->r = value;
  }
}

bool TweenPlugin::_kill(DynamicObject& lookup) {
  if (lookup.has(_propName)) {
    _overwriteProps.clear();
  } else {
    for (size_t i = _overwriteProps.size(); i-- > 0;) {
      if (lookup.has(_overwriteProps[i])) _overwriteProps.erase(_overwriteProps.begin() + i);
    }
  }
  // The reference keeps an unlinked entry alive until the loop has moved on, and its _next is left
  // intact for that step.
  for (Ref<PropTween> pt = _firstPT; pt; pt = pt->_next) {
    if (!lookup.has(pt->n)) continue;
    if (pt->_next) pt->_next->_prev = pt->_prev;
    if (pt->_prev) {
      pt->_prev->_next = pt->_next;
      // Only the first entry has no predecessor, so the other branch moves the head.
      pt->_prev = nullptr;
    } else if (_firstPT == pt) {
      _firstPT = pt->_next;
    }
  }
  return false;
}

}  // namespace tween::plugins
