/*
 * Works after the tween's other properties are set up: _onInitTween only remembers the tween, and
 * the later event walks its list. Plugin entries are asked to round their own values, while a
 * plain entry with a listed name is moved into this plugin's list as a rounded one.
 */
#include "tween/plugins/RoundPropsPlugin.h"

#include "runtime/core/Array.h"

namespace tween::plugins {

using core::PropTween;
using runtime::Ref;
using runtime::Value;

RoundPropsPlugin::RoundPropsPlugin() : TweenPlugin("roundProps", -1) {
  // Removes the plugin's own name, leaving the list for the properties taken over.
  _overwriteProps.pop_back();
}

bool RoundPropsPlugin::_onInitTween(const Value&, const Value&, BasicTween& tween) {
  _tween = &tween;
  return true;
}

bool RoundPropsPlugin::onEvent(std::string_view type) {
  return type == "_onInitAllProps" && _onInitAllProps();
}

void RoundPropsPlugin::_add(runtime::Object* target, const std::string& p, double s, double c) {
  // The change is turned back into an absolute end, as _addTween expects: 10 with change 5 is
  // passed as 15.
  _addTween(target, p, s, s + c, p, true);
  _overwriteProps.push_back(p);
}

bool RoundPropsPlugin::_onInitAllProps() {
  Value setting = _tween->vars->get("roundProps");
  std::vector<std::string> names;
  if (auto* list = setting.as<runtime::Array>()) {
    for (const Value& v : list->items()) names.push_back(v.toString());
  } else {
    std::string text = setting.toString();
    size_t from = 0;
    for (size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1) {
      names.push_back(text.substr(from, comma - from));
    }
    names.push_back(text.substr(from));
  }
  auto lookup = runtime::make<runtime::DynamicObject>();
  for (const auto& name : names) lookup->set(name, true);
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    for (Ref<PropTween> pt = _tween->_firstPT; pt; pt = pt->_next) {
      if (pt->pg) {
        if (auto* plugin = dynamic_cast<TweenPlugin*>(pt->plugin())) plugin->_roundProps(*lookup);
      } else if (pt->n == *name) {
        takeOver(*pt, *name);
        // The record has just left the list, so the walk must not go on from it; one plain entry
        // is taken per pass.
        break;
      }
    }
  }
  return false;
}

void RoundPropsPlugin::takeOver(PropTween& pt, const std::string& name) {
  // Keeps the record alive, since unlinking may drop the last other reference and its address is
  // still compared below.
  Ref<PropTween> hold(&pt);
  _add(pt.t, name, pt.s, pt.c);
  _tween->unlinkRecord(pt);
  // A later kill of the name reaches this plugin through its entry in the tween's list.
  Ref<PropTween> own;
  for (Ref<PropTween> e = _tween->_firstPT; e && !own; e = e->_next) {
    if (e->plugin() == this) own = e;
  }
  for (auto& lookup : _tween->_propLookup) {
    // Only lookups that point to this very record are redirected; the same name on another target
    // stays as it is.
    if (lookup->get(name).as<PropTween>() == &pt) lookup->set(name, own);
  }
}

}  // namespace tween::plugins
