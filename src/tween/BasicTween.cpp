/*
 * Animates numeric properties of objects over time. Creating a tween enters it in a registry of
 * tweens per target, and the first render that gets past the time check reads the start values and
 * builds a linked list of property records. A render turns time into an eased ratio and writes
 * start + change * ratio for the records, normally through a flat array of steps copied from that
 * list. Overwriting and killing use the registry to unlink records or disable whole tweens.
 * Disabled tweens stay registered until a periodic sweep, so code walking the sibling lists has to
 * test _gc.
 */
#include "tween/BasicTween.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"
#include "runtime/core/ScratchVector.h"
#include "tween/core/SimpleTimeline.h"

namespace tween {

using core::Animation;
using core::PropTween;
using core::SiblingList;
using core::SimpleTimeline;
using core::truthy;
using runtime::Array;
using runtime::DynamicObject;
using runtime::Function;
using runtime::Object;
using runtime::Ref;
using runtime::Value;

namespace {

// The list is shared: tweens of the target also hold it in _siblings. Once a sweep has erased the
// entry, the next registration makes a new list, which is why registerTargets refreshes _siblings
// when a tween is enabled again.
struct RegistryEntry {
  Ref<Object> key;  // held strongly until a sweep empties the list
  Ref<SiblingList> list;
};

using Registry =
    std::unordered_map<const Object*, RegistryEntry, std::hash<const Object*>, std::equal_to<>,
                       runtime::RecyclingAllocator<std::pair<const Object* const, RegistryEntry>>>;

// Allocated once and not destroyed, so a tween that dies during program exit can still reach it.
Registry& tweenLookup() {
  static auto* lookup = new Registry();
  return *lookup;
}

// Tells the tween's own settings from properties to animate. A new setting must be added here, or
// _initProps would look for a plugin or a target property of that name.
bool isReserved(std::string_view key) {
  static const std::unordered_set<std::string_view> reserved{
      "ease", "delay", "overwrite", "onComplete", "onCompleteParams", "onCompleteScope",
      "useFrames", "runBackwards", "startAt", "onUpdate", "onUpdateParams", "onUpdateScope",
      "onStart", "onStartParams", "onStartScope", "onReverseComplete", "onReverseCompleteParams",
      "onReverseCompleteScope", "onRepeat", "onRepeatParams", "onRepeatScope", "easeParams", "yoyo",
      "orientToBezier", "immediateRender", "repeat", "repeatDelay", "data", "paused", "reversed",
      // FullTween's listener settings
      "onCompleteListener", "onUpdateListener", "onStartListener", "onRepeatListener",
      "onReverseCompleteListener"};
  return reserved.count(key) != 0;
}

bool isParamsKey(std::string_view key) {
  return key == "onStartParams" || key == "onUpdateParams" || key == "onCompleteParams" ||
         key == "onReverseCompleteParams" || key == "onRepeatParams";
}

// A number is used as it is, other values go through their text, so true becomes "true" and then
// 1, and unknown text gives 0. An absent setting takes the class default, whose name must be in
// the table because at() throws otherwise.
int overwriteMode(const DynamicObject& vars) {
  static const std::unordered_map<std::string, int> lookup{
      {"none", 0},       {"all", 1},         {"auto", 2}, {"concurrent", 3},
      {"allOnStart", 4}, {"preexisting", 5}, {"true", 1}, {"false", 0}};
  if (!vars.has("overwrite")) return lookup.at(BasicTween::defaultOverwrite());
  Value v = vars.get("overwrite");
  if (v.isNumber()) return runtime::toInt32(v.asNumber());
  auto it = lookup.find(v.toString());
  return it == lookup.end() ? 0 : it->second;
}

// A list of targets is an Array whose first element is an object or null.
bool isTargetList(const Value& target) {
  Array* list = target.as<Array>();
  // An empty array, or one that starts with a number, counts as a single target in its own right.
  if (!list || list->length() == 0) return false;
  Value first = list->get(0);
  return first.isNull() || (first.isObject() && !first.as<Function>());
}

// The relative form of an end value: its text without "=" read as a number.
double relativeChange(const Value& end) {
  // "+=20" becomes "+20" and gives 20, "-=5" gives -5. A string without "=" is relative too: "50"
  // adds 50, whereas the number 50 is an absolute end value.
  std::string text = end.toString();
  std::erase(text, '=');
  return runtime::toNumber(text);
}

// A property may be a method. For "setVolume" the start comes from "getVolume" if the target has
// it; otherwise the method itself is called without arguments and has to return the current value.
double readStart(Object& target, const std::string& name) {
  Value v = target.getProperty(name);
  Function* method = v.as<Function>();
  if (!method) return v.toNumber();
  if (name.compare(0, 3, "set") == 0) {
    std::string getter = "get" + name.substr(3);
    if (target.hasProperty(getter)) {
      return target.getProperty(getter).asRef<Function>()->call({}).toNumber();
    }
  }
  return method->call({}).toNumber();
}

bool& sweepAttached() {
  static bool attached = false;
  return attached;
}

// The flag keeps this to one listener for all tweens. reset clears it, so the next tween attaches
// the sweep again.
void ensureSweep() {
  if (sweepAttached()) return;
  sweepAttached() = true;
  Animation::ticker().addEventListener(platform::events::Event::ENTER_FRAME,
                                       runtime::restFn(1,
                                                       [](std::span<const Value>) {
                                                         BasicTween::_dumpGarbage();
                                                         return Value();
                                                       }),
                                       false, -1);
}

}  // namespace

// A target that is not an object is stored as null here and reported by initObject.
BasicTween::BasicTween(Value target, double duration, Vars vars)
    : Animation(duration, std::move(vars)),
      heldTarget_(target.isObject() ? target.asObject() : nullptr) {}

void BasicTween::initObject() {
  if (!heldTarget_) {
    // Checked before linking, so that nothing of a failed tween is left to render.
    runtime::raise<runtime::Error>(
        "Cannot tween a null object. Duration: " + runtime::numberToString(_duration) +
        ", data: " + data.toString());
  }
  Animation::initObject();
  ensureSweep();
  weakTarget_ = runtime::WeakRef<Object>(heldTarget_);
  _ease = defaultEase();
  _overwrite = overwriteMode(*vars);
  // The items go into an array of the tween's own, because _siblings, _propLookup and
  // _overwrittenProps are matched to targets by index and must not shift when the caller edits its
  // array.
  if (isTargetList(Value(heldTarget_))) {
    _targets = runtime::make<Array>(static_cast<Array*>(heldTarget_.get())->items());
  }
  size_t n = targetCount();
  _siblings.resize(n);
  _propLookup.resize(n);
  for (auto& lookup : _propLookup) lookup = runtime::make<DynamicObject>();
  for (size_t i = n; i-- > 0;) {
    _siblings[i] = _register(targetAt(i), this);
    // Mode 1 acts at creation, and a list longer than one means the target has other tweens. The
    // higher modes wait for _initProps, when the property names are known.
    if (_overwrite == 1 && _siblings[i]->tweens.size() > 1) {
      _applyOverwrite(targetAt(i), *this, nullptr, 1, *_siblings[i]);
    }
  }
  Value immediate = vars->get("immediateRender");
  // A tween with neither duration nor delay takes effect inside its creation, unless
  // immediateRender is exactly false. delayedCall passes false, so a callback with delay 0 does
  // not run before the caller has the tween.
  if (truthy(immediate) || (_duration == 0 && _delay == 0 && !immediate.strictEquals(false))) {
    // Forced, because the time stays at 0 and renderAt would otherwise see no change and return.
    render(0, false, true);
  }
}

Object* BasicTween::targetAt(size_t i) const {
  if (_targets) return _targets->get(static_cast<uint32_t>(i)).as<Object>();
  return heldTarget_ ? heldTarget_.get() : weakTarget_.get();
}

Value BasicTween::target() const {
  if (heldTarget_) return Value(heldTarget_);
  return Value(weakTarget_.lock());
}

bool BasicTween::isDelayedCall() const {
  return target().as<Function>() != nullptr;
}

// Leaves just the weak reference, so a finished tween that someone still holds does not keep its
// target alive. A list tween keeps its targets, since its records are matched to that array.
void BasicTween::releaseTarget() {
  if (!_targets) heldTarget_.reset();
}

// Undoes releaseTarget before a disabled tween runs again. If the target has died meanwhile, the
// tween can still be enabled but has no records to write.
void BasicTween::reacquireTarget() {
  if (_targets || heldTarget_) return;
  heldTarget_ = weakTarget_.lock();
  if (heldTarget_) return;
  // The target is gone: nothing is left to write.
  dropRecords();
  _propLookup[0] = runtime::make<DynamicObject>();
}

// ---- factories ------------------------------------------------------------------------------

Ref<BasicTween> BasicTween::to(const Value& target, double duration, const Vars& vars) {
  return runtime::make<BasicTween>(target, duration, vars);
}

Ref<BasicTween> BasicTween::from(const Value& target, double duration, Vars vars) {
  return to(target, duration, _fromVars(std::move(vars)));
}

Ref<BasicTween> BasicTween::fromTo(const Value& target, double duration, Vars fromVars,
                                   Vars toVars) {
  return to(target, duration, _fromToVars(std::move(fromVars), std::move(toVars)));
}

Ref<BasicTween> BasicTween::set(const Value& target, const Vars& vars) {
  return to(target, 0, vars);
}

Ref<BasicTween> BasicTween::delayedCall(double delay, const Ref<Function>& callback,
                                        const Ref<Array>& params, bool useFrames) {
  return to(callback, 0, _delayedCallVars(delay, callback, params, useFrames));
}

// The settings object itself is changed, so the caller's reference shows the added entries too.
// Rendering at once is the default here, which puts the target at the given values on creation.
BasicTween::Vars BasicTween::_fromVars(Vars vars) {
  vars = _prepVars(std::move(vars), true);
  vars->set("runBackwards", true);
  return vars;
}

BasicTween::Vars BasicTween::_fromToVars(Vars fromVars, Vars toVars) {
  toVars = _prepVars(std::move(toVars));
  fromVars = _prepVars(std::move(fromVars));
  toVars->set("startAt", fromVars);
  // Passed on because the start values are applied by _init, which runs only when the outer tween
  // renders.
  if (truthy(fromVars->get("immediateRender"))) toVars->set("immediateRender", true);
  return toVars;
}

// A delayed call is a tween of zero duration whose delay does the waiting. The callback also
// serves as the target, which is how killDelayedCallsTo finds it, and overwrite 0 lets several
// calls to one function wait side by side. Crossing it in reverse runs the callback as well.
BasicTween::Vars BasicTween::_delayedCallVars(double delay, const Ref<Function>& callback,
                                              const Ref<Array>& params, bool useFrames) {
  return runtime::vars({{"delay", delay},
                        {"onComplete", callback},
                        {"onCompleteParams", params},
                        {"onReverseComplete", callback},
                        {"onReverseCompleteParams", params},
                        {"immediateRender", false},
                        {"useFrames", useFrames},
                        {"overwrite", 0}});
}

BasicTween::Vars BasicTween::_prepVars(Vars vars, bool immediateRender) {
  if (!vars) runtime::throwNullReference();
  if (truthy(vars->get("_isGSVars"))) vars = vars->get("vars").asRef<DynamicObject>();
  if (!vars) runtime::throwNullReference();
  // The default goes in only if the key is absent, so an explicit false from the caller stands.
  if (immediateRender && !vars->has("immediateRender")) vars->set("immediateRender", true);
  return vars;
}

// ---- class state ----------------------------------------------------------------------------

Ref<easing::Ease>& BasicTween::defaultEase() {
  static Ref<easing::Ease> ease = runtime::make<easing::Ease>(nullptr, nullptr, 1, 1);
  return ease;
}

std::string& BasicTween::defaultOverwrite() {
  static std::string mode = "auto";
  return mode;
}

std::unordered_map<std::string, BasicTween::PluginFactory>& BasicTween::_plugins() {
  static auto* plugins = new std::unordered_map<std::string, PluginFactory>();
  return *plugins;
}

std::function<bool(std::string_view, BasicTween&)>& BasicTween::_onPluginEvent() {
  // Empty until something installs a handler, so it is tested before each use.
  static auto* hub = new std::function<bool(std::string_view, BasicTween&)>();
  return *hub;
}

// ---- initialisation -------------------------------------------------------------------------

void BasicTween::_init() {
  // Runs at the first effective render instead of at creation, so start values are those the
  // target has when the tween begins. The startAt values are applied first, by a tween of zero
  // duration: for x from 10 to 50 the record then reads start 10 and change 40. Its overwrite is 0
  // so that it does not disable this tween.
  Value startAt = vars->get("startAt");
  if (truthy(startAt)) {
    Ref<DynamicObject> startVars = runtime::fromValue<Ref<DynamicObject>>(startAt);
    startVars->set("overwrite", 0);
    startVars->set("immediateRender", true);
    to(target(), 0, startVars);
  }
  Value ease = vars->get("ease");
  Value easeParams = vars->get("easeParams");
  // An ease object is used directly or configured with easeParams, a plain function is wrapped in
  // one, and anything else falls back to the default.
  if (easing::Ease* e = ease.as<easing::Ease>()) {
    Array* params = easeParams.as<Array>();
    _ease = params ? e->config(params->items()) : Ref<easing::Ease>(e);
  } else if (Ref<Function> f = ease.asRef<Function>()) {
    _ease = runtime::make<easing::Ease>(f, runtime::fromValue<Ref<Array>>(easeParams), 0, 0);
  } else {
    _ease = defaultEase();
  }
  _easeType = _ease->_type;
  _easePower = _ease->_power;
  _easeFunction = _ease->ratioFunction();
  dropRecords();

  bool initPlugins = false;
  size_t n = targetCount();
  for (size_t i = n; i-- > 0;) {
    if (_targets) _propLookup[i] = runtime::make<DynamicObject>();
    // Kills made before this point had no records to unlink; _kill noted them here, and _initProps
    // applies them after building the records.
    Overwritten* overwritten = _overwrittenProps.empty() ? nullptr : &_overwrittenProps[i];
    if (_initProps(targetAt(i), *_propLookup[i], _siblings[i].get(), overwritten)) {
      initPlugins = true;
    }
  }
  if (initPlugins && _onPluginEvent()) _onPluginEvent()("_onInitAllProps", *this);
  // Everything this tween would have animated was overwritten, so it is disabled. A delayed call
  // has no records by nature and must survive this test.
  if (!_overwrittenProps.empty() && !_firstPT && !isDelayedCall()) _enabled(false, false);
  // Swaps the ends of every record. With x at 20 and a given value of 100, start 20 and change 80
  // become start 100 and change -80, so x runs from 100 back to 20.
  if (truthy(vars->get("runBackwards"))) {
    for (PropTween* pt = _firstPT.get(); pt; pt = pt->_next.get()) {
      pt->s += pt->c;
      pt->c = -pt->c;
    }
  }
  _onUpdate = runtime::fromValue<Ref<Function>>(vars->get("onUpdate"));
  _initted = true;
  // The steps hold copies of s and c, which the loop above may have altered.
  recordsChanged();
}

// Builds the records for one target and returns whether a plugin needs the event sent after all
// targets are done.
bool BasicTween::_initProps(Object* target, DynamicObject& propLookup, SiblingList* siblings,
                            Overwritten* overwrittenProps) {
  if (!target) return false;
  bool initPlugins = false;
  // A snapshot: "{self}" replacements and plugins may write settings while this runs.
  runtime::ScratchVector<DynamicObject::Entry> entries;
  entries->assign(vars->entries().begin(), vars->entries().end());
  for (const auto& [key, value] : *entries) {
    if (!vars->has(key)) continue;  // taken away by a plugin met earlier
    if (isReserved(key)) {
      if (isParamsKey(key) && truthy(vars->get(key))) replaceSelf(key);
    } else if (!initPlugin(target, key, value, propLookup, initPlugins)) {
      addProperty(target, key, value, propLookup);
    }
  }
  // Takes out what was killed before the tween began. Plain records are unlinked without _kill
  // reporting a change; when it does report one, as a plugin can, the properties are read once
  // more.
  if (overwrittenProps && (overwrittenProps->all || overwrittenProps->names) &&
      _kill(overwrittenProps->all ? nullptr : overwrittenProps->names.get(), target)) {
    return _initProps(target, propLookup, siblings, overwrittenProps);
  }
  // Needs another tween on the same target and at least one record of this one. If overwriting
  // reports a change, this tween's own records are dropped and built afresh, so the start values
  // match the target as the siblings left it.
  if (_overwrite > 1 && _firstPT && siblings && siblings->tweens.size() > 1 &&
      _applyOverwrite(target, *this, &propLookup, _overwrite, *siblings)) {
    _kill(&propLookup, target);
    return _initProps(target, propLookup, siblings, overwrittenProps);
  }
  return initPlugins;
}

// False, for a missing plugin or one that declines the target, sends the key on to addProperty.
bool BasicTween::initPlugin(Object* target, const std::string& key, const Value& value,
                            DynamicObject& propLookup, bool& initPlugins) {
  auto it = _plugins().find(key);
  if (it == _plugins().end()) return false;
  Ref<core::PluginHooks> plugin = it->second();
  if (!plugin->_onInitTween(Value(target), value, *this)) return false;
  // Start 0 and change 1 hand the eased ratio itself to setRatio: at ratio 0.25 the record writes
  // 1 * 0.25 + 0.
  _firstPT = runtime::make<PropTween>(plugin.get(), "setRatio", 0, 1, key, true, _firstPT,
                                      plugin->_priority);
  for (auto name = plugin->_overwriteProps.rbegin(); name != plugin->_overwriteProps.rend();
       ++name) {
    // One record is entered under every property name the plugin writes, so that killing by any of
    // these names finds it.
    propLookup.set(*name, _firstPT);
  }
  if (plugin->_priority != 0 || plugin->hasEventHook("_onInitAllProps")) initPlugins = true;
  if (plugin->hasEventHook("_onDisable") || plugin->hasEventHook("_onEnable")) {
    _notifyPluginsOfEnabled = true;
  }
  return true;
}

// With x at 20 the number 100 gives a change of 80, so ratio 0.5 writes 80 * 0.5 + 20 = 60; the
// text "+=100" gives a change of 100. The new record becomes the head of the list.
void BasicTween::addProperty(Object* target, const std::string& name, const Value& end,
                             DynamicObject& propLookup) {
  double start = readStart(*target, name);
  double change = end.isNumber() ? end.asNumber() - start : relativeChange(end);
  _firstPT = runtime::make<PropTween>(target, name, start, change, name, false, _firstPT);
  propLookup.set(name, _firstPT);
}

// ---- rendering ------------------------------------------------------------------------------

void BasicTween::render(double time, bool suppressEvents, bool force) {
  // Most frames of a running tween: active, inside it, started and moving forward; only the
  // update fires. Every other render takes the general path (the time is never negative).
  if (_time > 0 && time > _time && time < _duration && _active && _initted) {
    _totalTime = _time = time;
    ratio = easedRatio(time / _duration);
    // No hold of its own: whoever renders holds the tween (the timeline's walk holds each child
    // while it renders), so setters that drop every other reference cannot free it here.
    applyRecords(ratio);
    if (_onUpdate && !suppressEvents) callUpdate();
    return;
  }
  renderAt(time, suppressEvents, force);
}

// Clamps the time, picks the callback due at an end, then initialises, starts, writes and reports
// in that order. Past either end the ratio is exactly 1 or 0, unless the ease asks through
// _calcEnd to compute it.
void BasicTween::renderAt(double time, bool suppressEvents, bool force) {
  double prevTime = _time;
  Edge edge;
  if (time >= _duration) {
    _totalTime = _time = _duration;
    ratio = _ease->_calcEnd ? _ease->getRatio(1) : 1;
    edge = reachEnd(time, !_reversed);
  } else if (time <= 0) {
    _totalTime = _time = 0;
    ratio = _ease->_calcEnd ? _ease->getRatio(0) : 0;
    edge = reachStart(time, prevTime);
  } else {
    _totalTime = _time = time;
    ratio = easedRatio(time / _duration);
  }
  const auto [callback, isComplete, edgeForce] = edge;
  if (_time == prevTime && !force && !edgeForce) return;

  Ref<BasicTween> keepAlive(this);  // callbacks and setters may drop every other reference
  if (!_initted) {
    _init();
    // The ratio above was computed with the default ease, as _init had not yet chosen the real
    // one. The values at the ends need no second pass.
    if (!isComplete && _time != 0) ratio = _ease->getRatio(_time / _duration);
  }
  if (!_active && !_paused) _active = true;
  // Start is reported on leaving time 0. A tween of zero duration stays at time 0, hence the extra
  // condition.
  if (prevTime == 0 && !suppressEvents && (_time != 0 || _duration == 0)) {
    callVar(kOnStart);
  }
  applyRecords(ratio);
  if (_onUpdate && !suppressEvents) callUpdate();
  // An update callback or a setter may have killed the tween just now; then its end is not
  // reported.
  if (!callback.empty() && !_gc) {
    if (isComplete) {
      // The finished tween leaves its timeline before its callback runs, so a callback that
      // restarts it is not undone by the removal.
      if (_timeline && _timeline->autoRemoveChildren) _enabled(false, false);
      _active = false;
    }
    if (!suppressEvents) callVar(callback);
  }
}

void BasicTween::callUpdate() {
  // The callback may drop every reference to the tween, and so to itself.
  Ref<BasicTween> keepAlive(this);
  // A local reference, because the callback may invalidate the tween, which resets _onUpdate while
  // the function is still running.
  Ref<Function> update = _onUpdate;
  update->apply(vars->get("onUpdateParams").as<Array>());
}

// Flattens the record list into one contiguous range of steps. A record whose setter offers a
// direct function is called without going through the record; the others use applyRecord with the
// record as its argument.
void BasicTween::buildSteps() {
  spilledSteps_.clear();
  spilledRecords_.clear();
  uint32_t count = 0;
  for (PropTween* pt = _firstPT.get(); pt; pt = pt->_next.get(), ++count) {
    const runtime::NumberSetter* setter = pt->numberSetter();
    const runtime::NumberSetter::DirectCall direct =
        setter ? setter->directCall(pt->t) : runtime::NumberSetter::DirectCall{};
    const Step step = direct.write ? Step{pt->s, pt->c, direct.write, direct.self}
                                   : Step{pt->s, pt->c, &applyRecord, pt};
    if (count < kInlineSteps) {
      inlineSteps_[count] = step;
      inlineRecords_[count] = pt;
    } else {
      // The first record beyond the inline space moves the earlier ones to the vectors too, so the
      // range stays in one piece. The record arrays keep the same indexes as the steps, on which
      // applyAfterChange relies.
      if (count == kInlineSteps) {
        spilledSteps_.assign(inlineSteps_, inlineSteps_ + kInlineSteps);
        spilledRecords_.assign(inlineRecords_, inlineRecords_ + kInlineSteps);
      }
      spilledSteps_.push_back(step);
      spilledRecords_.push_back(pt);
    }
  }
  // Set after the loop, since a growing vector may move its storage.
  stepsBegin_ = count <= kInlineSteps ? inlineSteps_ : spilledSteps_.data();
  stepsEnd_ = stepsBegin_ + count;
  stepsStale_ = false;
}

void BasicTween::applyChangedRecords(double ratio) {
  // Rendered again by a write of an outer render, whose walk stands on the steps as they are.
  if (applying_) {
    if (_firstPT) applyAlongList(*_firstPT, ratio);
    return;
  }
  buildSteps();
  applyRecords(ratio);
}

void BasicTween::applyAfterChange(const Step* written, double ratio) {
  // A write changed the list: go on along the list itself.
  const size_t index = static_cast<size_t>(written - stepsBegin_);
  PropTween* record = stepsBegin_ == inlineSteps_ ? inlineRecords_[index] : spilledRecords_[index];
  if (record->_next) applyAlongList(*record->_next, ratio);
}

// Renders can nest, so records removed during a write are released when the outermost one ends.
// Until then a step may still hold a bare pointer to one.
void BasicTween::doneApplying() {
  if (--applying_ == 0 && !retired_.empty()) retired_.clear();
}

void BasicTween::applyRecord(void* record, double value) {
  static_cast<PropTween*>(record)->apply(value);
}

void BasicTween::applyAlongList(PropTween& from, double ratio) {
  // The reference keeps the record alive while its setter runs, and the next record is read after
  // the write, so changes the setter makes to the list are followed.
  for (Ref<PropTween> pt(&from); pt; pt = pt->_next) pt->apply(pt->c * ratio + pt->s);
}

void BasicTween::dropRecords() {
  // Keeping the head is enough: each record owns the next one, so the whole chain stays alive.
  if (applying_ && _firstPT) retired_.push_back(_firstPT);
  _firstPT.reset();
  recordsChanged();
}

// Returns the tween to its state before the first render, so the next one reads new start values
// and forgets earlier kills by property. Plugins are told first, while their records still exist.
Animation& BasicTween::invalidate() {
  if (_notifyPluginsOfEnabled && _onPluginEvent()) _onPluginEvent()("_onDisable", *this);
  dropRecords();
  _overwrittenProps.clear();
  _onUpdate.reset();
  _initted = _active = _notifyPluginsOfEnabled = false;
  for (auto& lookup : _propLookup) lookup = runtime::make<DynamicObject>();
  return *this;
}

// ---- registry, enabling and killing ---------------------------------------------------------

void BasicTween::registerTargets(bool scrub) {
  for (size_t i = targetCount(); i-- > 0;) _siblings[i] = _register(targetAt(i), this, scrub);
}

bool BasicTween::_enabled(bool enabled, bool ignoreTimeline) {
  // A disabled tween may have been swept: its target is then held weakly and it is missing from
  // the registry. Both are restored before the base class enables it. The result is the plugin
  // handler's answer, or false if none was asked.
  if (enabled && _gc) {
    reacquireTarget();
    registerTargets(true);
  }
  Animation::_enabled(enabled, ignoreTimeline);
  if (_notifyPluginsOfEnabled && _firstPT && _onPluginEvent()) {
    return _onPluginEvent()(enabled ? "_onEnable" : "_onDisable", *this);
  }
  return false;
}

void BasicTween::unlinkRecord(PropTween& pt) {
  // A record is owned by its predecessor or by _firstPT, and relinking drops that reference.
  // Without this one the record could be freed before its own links are cleared below.
  Ref<PropTween> hold(&pt);
  if (applying_) retired_.push_back(hold);
  recordsChanged();
  if (pt._next) pt._next->_prev = pt._prev;
  if (pt._prev)
    pt._prev->_next = pt._next;
  else if (_firstPT.get() == &pt)
    _firstPT = pt._next;
  pt._next.reset();
  pt._prev = nullptr;
}

// Without names and for the tween's own target this disables the whole tween; without names for
// one target of a list it removes all that target's properties; with names it removes just those.
// Killing x in a tween of x and y leaves y running. The result tells whether a plugin reported a
// change, not whether a record was removed.
bool BasicTween::_kill(DynamicObject* killVars, Object* target) {
  Object* own = heldTarget_ ? heldTarget_.get() : weakTarget_.get();
  if (!killVars && (!target || target == own)) return _enabled(false, false);
  // No target means all of them: the tween's array is taken apart below and each element is killed
  // by itself.
  if (!target) target = _targets ? _targets.get() : own;
  if (isTargetList(Value(target))) {
    bool changed = false;
    Array* list = static_cast<Array*>(target);
    for (uint32_t i = list->length(); i-- > 0;) {
      if (_kill(killVars, list->get(i).as<Object>())) changed = true;
    }
    return changed;
  }
  size_t index = targetCount();
  for (size_t i = targetCount(); i-- > 0;) {
    if (targetAt(i) == target) {
      index = i;
      break;
    }
  }
  if (index == targetCount()) return false;
  Ref<DynamicObject> lookup = _propLookup[index];
  if (_overwrittenProps.empty()) _overwrittenProps.resize(targetCount());
  Overwritten& record = _overwrittenProps[index];
  if (!killVars) {
    record = Overwritten{true, nullptr};
  } else if (!record.all && !record.names) {
    record.names = runtime::make<DynamicObject>();
  }
  // The names are noted so that a kill before the first render still holds when the records are
  // built. Nothing is noted if the target is already killed whole, if the names come from that
  // very note or from the tween's own lookup, as in _initProps, or if the caller marks the kill as
  // temporary.
  bool recording = killVars && !record.all && killVars != record.names.get() &&
                   killVars != lookup.get() && !killVars->get("_tempKill").strictEquals(true);
  DynamicObject& killProps = killVars ? *killVars : *lookup;
  // The names are copied first because killProps can be the lookup itself, from which the loop
  // removes entries.
  runtime::ScratchVector<std::string> names;
  for (const auto& entry : killProps.entries()) names->push_back(entry.first);
  bool changed = false;
  for (const std::string& name : *names) {
    if (Ref<PropTween> pt = lookup->get(name).asRef<PropTween>()) {
      core::PluginHooks* plugin = pt->plugin();
      if (plugin && plugin->_kill(killProps)) changed = true;
      // A plugin's record covers several names and stays until the plugin has none of them left.
      if (!plugin || plugin->_overwriteProps.empty()) unlinkRecord(*pt);
      lookup->remove(name);
    }
    if (recording) record.names->set(name, 1);
  }
  return changed;
}

// Without a tween this just finds the target's list, creating an empty one if needed; the sweep
// clears away lists that stay empty.
Ref<SiblingList> BasicTween::_register(Object* target, BasicTween* tween, bool scrub) {
  RegistryEntry& entry = tweenLookup()[target];
  if (!entry.list) entry = RegistryEntry{Ref<Object>(target), runtime::make<SiblingList>()};
  auto& tweens = entry.list->tweens;
  if (tween) {
    tweens.push_back(Ref<BasicTween>(tween));
    // A tween enabled again before the sweep is still listed. Its older entry is erased, so it
    // appears once and in its new, last position.
    if (scrub) {
      for (size_t i = tweens.size() - 1; i-- > 0;) {
        if (tweens[i].get() == tween) tweens.erase(tweens.begin() + static_cast<ptrdiff_t>(i));
      }
    }
  }
  return entry.list;
}

// Settles the conflict with other tweens of one target. Modes 1 and 4 disable every sibling, mode
// 5 those registered earlier, mode 3 those that overlap in time, and mode 2 takes from the
// overlapping ones just the properties in `props`.
bool BasicTween::_applyOverwrite(Object* target, BasicTween& tween, DynamicObject* props, int mode,
                                 SiblingList& siblings) {
  bool changed = false;
  auto& list = siblings.tweens;
  if (mode == 1 || mode >= 4) {
    for (size_t i = 0; i < list.size(); ++i) {
      Ref<BasicTween> other = list[i];
      if (other.get() == &tween) {
        // The list is in order of registration: among A, B, this tween and C, mode 5 disables A
        // and B and leaves C.
        if (mode == 5) break;
      } else if (!other->_gc && other->_enabled(false, false)) {
        changed = true;
      }
    }
    return changed;
  }
  // The tiny addition absorbs rounding when one tween starts exactly where another starts or ends.
  double startTime = tween._startTime + 0.0000000001;
  bool zeroDur = tween._duration == 0;
  double globalStart = std::numeric_limits<double>::quiet_NaN();
  std::vector<Ref<BasicTween>> overlaps;
  for (size_t i = list.size(); i-- > 0;) {
    Ref<BasicTween> other = list[i];
    if (other.get() == &tween || other->_gc || other->_paused) continue;
    // Start times on different timelines cannot be compared, so both tweens are converted by
    // _checkOverlap. The NaN above means that this tween's own position has not been worked out
    // yet.
    if (other->_timeline != tween._timeline) {
      if (globalStart == 0 || std::isnan(globalStart)) globalStart = _checkOverlap(tween, 0);
      if (_checkOverlap(*other, globalStart) == 0) overlaps.push_back(other);
    } else if (other->_startTime <= startTime &&
               other->_startTime + other->totalDuration() / other->_timeScale + 0.0000000001 >
                   startTime &&
               !((zeroDur || !other->_initted) && startTime - other->_startTime <= 0.0000000002)) {
      // On a shared timeline the sibling must have started and not be over: one that starts at 2
      // and lasts 3 overlaps a tween starting at 4 but not one at 6. A sibling starting at the
      // same instant is spared if it has not been initialised or if this tween has no duration.
      overlaps.push_back(other);
    }
  }
  // Gathered from the back, so the reverse walk handles siblings in order of registration.
  for (auto it = overlaps.rbegin(); it != overlaps.rend(); ++it) {
    BasicTween& other = **it;
    if (mode == 2 && other._kill(props, target)) changed = true;
    // In mode 2 a sibling is disabled once it has no records left. One that is not initialised has
    // none yet either, but may still have work to do, hence the second test.
    if (mode != 2 || (!other._firstPT && other._initted)) {
      if (other._enabled(false, false)) changed = true;
    }
  }
  return changed;
}

// Carries the start time up through the parent timelines and compares it with `reference`: 0 means
// running at that moment, a positive result starting later, a negative one over, and -100 stands
// for a paused parent. At normal speed, a tween at 2 lasting 4 inside a timeline at 3 runs from 5
// to 9, so reference 6 gives 0 and reference 10 gives about -1.
double BasicTween::_checkOverlap(Animation& tween, double reference) {
  SimpleTimeline* tl = tween._timeline;
  double ts = tl ? tl->_timeScale : 1;
  double t = tween._startTime;
  while (tl && tl->_timeline) {
    if (tl->_paused) return -100;
    t += tl->_startTime;
    ts *= tl->_timeScale;
    tl = tl->_timeline;
  }
  t /= ts;
  if (t > reference) return t - reference;
  // A tween that starts right at the reference and has not begun counts as later, not as
  // overlapping.
  if (!tween._initted && t - reference < 0.0000000002) return 0.0000000001;
  double end = t + tween.totalDuration() / tween._timeScale / ts + 0.0000000001;
  if (end > reference) return 0;
  return end - reference - 0.0000000001;
}

void BasicTween::collectTweensOf(const Value& target, std::vector<Ref<BasicTween>>& result) {
  Array* list = target.as<Array>();
  // An array starting with text or a number is itself the target, as in isTargetList; other arrays
  // are searched element by element.
  if (list && !(list->length() > 0 && (list->get(0).isString() || list->get(0).isNumber()))) {
    runtime::ScratchVector<Ref<BasicTween>> ofOne;
    for (uint32_t i = list->length(); i-- > 0;) {
      ofOne->clear();
      collectTweensOf(list->get(i), *ofOne);
      for (auto& tween : *ofOne) {
        // A tween of several targets turns up once for each of them, but may enter the result only
        // once.
        if (std::find(result.begin(), result.end(), tween) == result.end()) result.push_back(tween);
      }
    }
    return;
  }
  for (auto& tween : _register(target.as<Object>())->tweens) {
    if (!tween->_gc) result.push_back(tween);
  }
}

std::vector<Ref<BasicTween>> BasicTween::getTweensOf(const Value& target) {
  std::vector<Ref<BasicTween>> result;
  collectTweensOf(target, result);
  return result;
}

void BasicTween::killTweensOf(const Value& target, const Vars& vars) {
  // Collected before the first kill, because killing can run plugin code and must not disturb a
  // walk over the sibling lists. Without `vars` a tween of several targets loses just the part
  // that concerns this one.
  runtime::ScratchVector<Ref<BasicTween>> tweens;
  collectTweensOf(target, *tweens);
  for (auto it = tweens->rbegin(); it != tweens->rend(); ++it) {
    (*it)->_kill(vars.get(), target.as<Object>());
  }
}

void BasicTween::killDelayedCallsTo(const Ref<Function>& func) {
  killTweensOf(func);
}

void BasicTween::reset() {
  // Released after the registry is empty: a dying tween may reach it.
  Registry registered = std::exchange(tweenLookup(), Registry());
  sweepAttached() = false;
  _dropRoots();
  // A tween holds the sibling lists that hold it, and its target may hold it too (a timeline of
  // its own): both let go here, or they would keep each other alive once the registry is gone.
  runtime::ScratchVector<Ref<BasicTween>> dropped;
  for (auto& [target, entry] : registered) {
    for (auto& tween : entry.list->tweens) {
      tween->releaseTarget();
      // Moved out so that no tween is destroyed in the middle of the walk.
      dropped->push_back(std::move(tween));
    }
    entry.list->tweens.clear();
  }
}

void BasicTween::_dumpGarbage() {
  // Runs on every 60th frame, so a tween killed at frame 61 stays registered until frame 120.
  if (_rootFrame % 60 != 0) return;
  // Dropped tweens are released after the walk: their destruction must not touch the registry
  // while it is being changed.
  runtime::ScratchVector<Ref<BasicTween>> dropped;
  runtime::ScratchVector<RegistryEntry> emptied;
  auto& lookup = tweenLookup();
  for (auto it = lookup.begin(); it != lookup.end();) {
    auto& tweens = it->second.list->tweens;
    for (size_t i = tweens.size(); i-- > 0;) {
      if (!tweens[i]->_gc) continue;
      dropped->push_back(std::move(tweens[i]));
      tweens.erase(tweens.begin() + static_cast<ptrdiff_t>(i));
    }
    if (!tweens.empty()) {
      ++it;
      continue;
    }
    // The entry owns a strong reference to the target, so it is set aside as well: the target's
    // destruction may drop further tweens.
    emptied->push_back(std::move(it->second));
    it = lookup.erase(it);
  }
  // A tween still held elsewhere lets go of its target here and can take it back through
  // reacquireTarget while the target lives.
  for (auto& tween : *dropped) tween->releaseTarget();
}

RUNTIME_DEFINE_CLASS(BasicTween, "tween::BasicTween", c.base<Animation>())

}  // namespace tween
