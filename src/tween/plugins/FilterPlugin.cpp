/*
 * Drives one filter object through a tween. _initFilter picks or installs the filter in the
 * target's filters array and queues an entry for each property that has to move; setRatio then
 * applies the entries and writes the filter into a freshly read array. The chosen slot, type and
 * filter object are kept between the two, so setup has to run before the first update, and the
 * slot is searched again when it no longer holds a filter of the type.
 */
#include "tween/plugins/FilterPlugin.h"

#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"
#include "tween/plugins/HexColorsPlugin.h"

namespace tween::plugins {

using runtime::Array;
using runtime::Ref;
using runtime::Value;

FilterPlugin::FilterPlugin(const std::string& props, int priority) : TweenPlugin(props, priority) {}

const runtime::ClassInfo& FilterPlugin::filterClass(std::string_view qualifiedName) {
  const runtime::ClassInfo* type = runtime::ClassInfo::forName(qualifiedName);
  if (!type) {
    runtime::raise<runtime::ReferenceError>(
        "Variable " + std::string(qualifiedName) + " is not defined.", 1065);
  }
  return *type;
}

Ref<runtime::Object> FilterPlugin::makeFilter(const runtime::ClassInfo& type,
                                              const Defaults& defaults) {
  Ref<runtime::Object> filter = type.construct();
  for (const auto& [name, value] : defaults) filter->setProperty(name, value);
  return filter;
}

int FilterPlugin::qualityOf(const Value& value) {
  int quality = runtime::getProperty(value, "quality").toInt32();
  // A fraction such as 0.5 truncates to 0 and so becomes 2 as well.
  return quality == 0 ? 2 : quality;
}

bool FilterPlugin::initMember(const Value& target, const Value& value, BasicTween& tween,
                              std::string_view className, const Defaults& defaults,
                              const std::vector<std::string>& propNames) {
  const runtime::ClassInfo& type = filterClass(className);
  // The default filter is built even when the target already has one of the type; _initFilter uses
  // it only when it has to append.
  return _initFilter(target, value, tween, type, makeFilter(type, defaults), propNames);
}

Ref<Array> FilterPlugin::filtersOf() const {
  Ref<Array> filters = _target->getProperty("filters").asRef<Array>();
  if (!filters) runtime::throwNullReference();
  return filters;
}

int FilterPlugin::lastOfType(const Array& filters) const {
  for (uint32_t i = filters.length(); i-- > 0;) {
    if (runtime::isInstance(filters.get(i), *_type)) return static_cast<int>(i);
  }
  return -1;
}

bool FilterPlugin::_initFilter(const Value& target, const Value& props, BasicTween& tween,
                               const runtime::ClassInfo& type,
                               const Ref<runtime::Object>& defaultFilter,
                               const std::vector<std::string>& propNames) {
  _target = target.asRef<runtime::Object>();
  if (!_target) runtime::throwNullReference();
  _tween = &tween;
  _type = &type;
  Ref<Array> filters = filtersOf();
  // Placement settings come only with a plain settings object, not with a filter.
  auto* extras = props.as<runtime::DynamicObject>();
  Value index = extras ? extras->get("index") : Value();
  // Without an index the last filter of the type is taken: for blur, glow, glow a glow tween gets
  // 2. A result of -1 leads to the append below.
  _index = index.isNullish() ? lastOfType(*filters) : index.toInt32();
  if (_index < 0 || filters->get(static_cast<uint32_t>(_index)).isNullish() ||
      (extras && extras->get("addFilter").looseEquals(true))) {
    _index = static_cast<int>(filters->length());
    filters->set(static_cast<uint32_t>(_index), defaultFilter);
    _target->setProperty("filters", filters);
  }
  _filter = filters->get(static_cast<uint32_t>(_index)).asRef<runtime::Object>();
  _remove = extras && extras->get("remove").looseEquals(true);
  if (!_filter) return true;
  // Entries are added at the head of the list, so walking the names backwards leaves the list in
  // the order of propNames.
  for (auto name = propNames.rbegin(); name != propNames.rend(); ++name) {
    const std::string& p = *name;
    if (!runtime::hasProperty(props, p)) continue;
    Value end = runtime::getProperty(props, p);
    Value current = _filter->getProperty(p);
    if (current.looseEquals(end)) continue;
    if (p == "color" || p == "highlightColor" || p == "shadowColor") {
      auto colors = runtime::make<HexColorsPlugin>();
      colors->_initColor(_filter.get(), p, end.toUint32());
      // Running from 0 to 1 makes the entry's value equal the ratio, which the nested colour
      // plugin receives unchanged and applies to each channel. The entry carries this plugin's
      // name, so a kill of that name drops it.
      _addTween(colors.get(), "setRatio", 0, 1, _propName);
    } else if (p == "quality" || p == "inner" || p == "knockout" || p == "hideObject") {
      // These take their end value at once, during setup, instead of moving with the ratio.
      _filter->setProperty(p, end);
    } else {
      _addTween(_filter.get(), p, current.toNumber(), end, _propName);
    }
  }
  return true;
}

void FilterPlugin::setRatio(double v) {
  TweenPlugin::setRatio(v);
  Ref<Array> filters = filtersOf();
  // Other code may have reordered or replaced the filters since the last update, so the slot is
  // checked before it is written.
  if (!runtime::isInstance(filters->get(static_cast<uint32_t>(_index)), *_type)) {
    _index = lastOfType(*filters);
    if (_index < 0) _index = static_cast<int>(filters->length());
  }
  auto at = static_cast<uint32_t>(_index);
  // The time is compared as well as the ratio, because an ease can reach 1 before the end. After a
  // removal from blur, glow, an earlier ratio finds no glow, takes index 1, the array's length,
  // and puts the filter back.
  if (v == 1 && _remove && _tween->_time == _tween->_duration) {
    if (at < filters->length()) filters->splice(at, 1);
  } else {
    filters->set(at, _filter);
  }
  _target->setProperty("filters", filters);
}

}  // namespace tween::plugins
