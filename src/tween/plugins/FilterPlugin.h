#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "tween/plugins/TweenPlugin.h"

namespace tween::plugins {

// Base of the plugins that tween one bitmap filter of a display object: finds the filter of its
// class in the target's "filters" (or adds a default one), tweens its properties and assigns the
// array back on every update, since the target keeps copies of its filters.
class FilterPlugin : public TweenPlugin {
 public:
  static constexpr double API = 2;
  using Defaults = std::vector<std::pair<std::string, runtime::Value>>;

  explicit FilterPlugin(const std::string& props = "", int priority = 0);

  void setRatio(double v) override;
  virtual bool _initFilter(const runtime::Value& target, const runtime::Value& props,
                           BasicTween& tween, const runtime::ClassInfo& type,
                           const runtime::Ref<runtime::Object>& defaultFilter,
                           const std::vector<std::string>& propNames);

  // The filter classes are found by qualified name; a missing one is a ReferenceError.
  static const runtime::ClassInfo& filterClass(std::string_view qualifiedName);
  static runtime::Ref<runtime::Object> makeFilter(const runtime::ClassInfo& type,
                                                  const Defaults& defaults);
  // The "quality" of a settings value, 2 when it gives 0.
  static int qualityOf(const runtime::Value& value);

  bool _remove = false;
  int _index = -1;
  // The owning tween, which holds this plugin.
  BasicTween* _tween = nullptr;
  runtime::Ref<runtime::Object> _target;
  runtime::Ref<runtime::Object> _filter;
  const runtime::ClassInfo* _type = nullptr;

 protected:
  // The members' common start: a default filter of the class, then `_initFilter`.
  bool initMember(const runtime::Value& target, const runtime::Value& value, BasicTween& tween,
                  std::string_view className, const Defaults& defaults,
                  const std::vector<std::string>& propNames);

 private:
  runtime::Ref<runtime::Array> filtersOf() const;
  int lastOfType(const runtime::Array& filters) const;
};

}  // namespace tween::plugins
