/*
 * Extends a basic tween with repeat cycles, listener events and retargeting in mid-flight, and
 * adds functions that act on all tweens through the two root timelines. The factories end in the
 * constructor, after which initObject reads the repeat settings and builds a dispatcher only when
 * a listener setting is present. render turns a total time into a cycle, a position within it and
 * an ease ratio, applies the property records, and then runs callbacks, each followed by its
 * event. Total length is cached behind _dirty, so a change to the duration or repeat settings must
 * mark it stale. Callbacks may kill the tween during a render, hence the repeated _gc checks.
 */
#include "tween/FullTween.h"

#include <cmath>

#include "platform/app/Clock.h"
#include "platform/display/DisplayObject.h"
#include "runtime/core/Conversions.h"
#include "tween/events/TweenEvent.h"
#include "tween/plugins/AutoAlphaPlugin.h"
#include "tween/plugins/BevelFilterPlugin.h"
#include "tween/plugins/BezierPlugin.h"
#include "tween/plugins/BezierThroughPlugin.h"
#include "tween/plugins/BlurFilterPlugin.h"
#include "tween/plugins/ColorMatrixFilterPlugin.h"
#include "tween/plugins/ColorTransformPlugin.h"
#include "tween/plugins/DropShadowFilterPlugin.h"
#include "tween/plugins/EndArrayPlugin.h"
#include "tween/plugins/FrameLabelPlugin.h"
#include "tween/plugins/FramePlugin.h"
#include "tween/plugins/GlowFilterPlugin.h"
#include "tween/plugins/HexColorsPlugin.h"
#include "tween/plugins/RemoveTintPlugin.h"
#include "tween/plugins/RoundPropsPlugin.h"
#include "tween/plugins/ShortRotationPlugin.h"
#include "tween/plugins/TintPlugin.h"
#include "tween/plugins/VisiblePlugin.h"
#include "tween/plugins/VolumePlugin.h"

namespace tween {

using core::Animation;
using core::PropTween;
using core::SimpleTimeline;
using core::truthy;
using runtime::Array;
using runtime::DynamicObject;
using runtime::Function;
using runtime::Ref;
using runtime::Value;

// ---- class state and construction -----------------------------------------------------------

void FullTween::initClass() {
  // The initialiser of a function-local static runs once, here on the first construction, and
  // later calls cost only a check. The stored result serves no other purpose.
  static const bool done = [] {
    using namespace plugins;
    return TweenPlugin::activate({
        TweenPlugin::classOf<AutoAlphaPlugin>(),
        TweenPlugin::classOf<EndArrayPlugin>(),
        TweenPlugin::classOf<FramePlugin>(),
        TweenPlugin::classOf<RemoveTintPlugin>(),
        TweenPlugin::classOf<TintPlugin>(),
        TweenPlugin::classOf<VisiblePlugin>(),
        TweenPlugin::classOf<VolumePlugin>(),
        TweenPlugin::classOf<BevelFilterPlugin>(),
        TweenPlugin::classOf<BezierPlugin>(),
        TweenPlugin::classOf<BezierThroughPlugin>(),
        TweenPlugin::classOf<BlurFilterPlugin>(),
        TweenPlugin::classOf<ColorMatrixFilterPlugin>(),
        TweenPlugin::classOf<ColorTransformPlugin>(),
        TweenPlugin::classOf<DropShadowFilterPlugin>(),
        TweenPlugin::classOf<FrameLabelPlugin>(),
        TweenPlugin::classOf<GlowFilterPlugin>(),
        TweenPlugin::classOf<HexColorsPlugin>(),
        TweenPlugin::classOf<RoundPropsPlugin>(),
        TweenPlugin::classOf<ShortRotationPlugin>(),
    });
  }();
  (void)done;
}

// Built once on first use. initObject looks only at the keys to see whether a listener is wanted,
// while _initDispatcher uses both halves to register it.
const std::vector<std::pair<std::string, std::string>>& FullTween::_listenerLookup() {
  static const std::vector<std::pair<std::string, std::string>> lookup{
      {"onCompleteListener", events::TweenEvent::COMPLETE},
      {"onUpdateListener", events::TweenEvent::UPDATE},
      {"onStartListener", events::TweenEvent::START},
      {"onRepeatListener", events::TweenEvent::REPEAT},
      {"onReverseCompleteListener", events::TweenEvent::REVERSE_COMPLETE}};
  return lookup;
}

// The comma expression runs initClass before the base constructor is entered, so the plugins are
// active by the time BasicTween receives vars.
FullTween::FullTween(Value target, double duration, Vars vars)
    : BasicTween(std::move(target), duration, (initClass(), std::move(vars))) {}

void FullTween::initObject() {
  // An immediate render in here still sees no repeats.
  BasicTween::initObject();
  readRepeatSettings();
  bool listens = false;
  // One truthy listener setting is enough to go on. Without one no dispatcher is built, and later
  // dispatches end at a null check.
  for (const auto& [key, type] : _listenerLookup()) listens = listens || truthy(vars->get(key));
  if (!listens) return;
  _initDispatcher();
  // The immediate render happened inside the base call, before the dispatcher existed, so its two
  // events are sent here; otherwise the listeners would miss them.
  if (_duration == 0 && _delay == 0 && truthy(vars->get("immediateRender"))) {
    dispatch(events::TweenEvent::UPDATE);
    dispatch(events::TweenEvent::COMPLETE);
  }
}

// Loads the repeat settings from vars, at construction and again from invalidate. yoyo must
// loosely equal true, being truthy is not enough, and a missing or NaN repeatDelay becomes 0.
void FullTween::readRepeatSettings() {
  _yoyo = vars->get("yoyo").looseEquals(true);
  _repeat = vars->get("repeat").toInt32();
  Value delay = vars->get("repeatDelay");
  _repeatDelay = truthy(delay) ? delay.toNumber() : 0;
  // The cached total length depends on the repeat values just read, so the next totalDuration()
  // has to work it out again.
  _dirty = true;
}

// ---- factories ------------------------------------------------------------------------------

Ref<FullTween> FullTween::to(const Value& target, double duration, const Vars& vars) {
  return runtime::make<FullTween>(target, duration, vars);
}

Ref<FullTween> FullTween::from(const Value& target, double duration, Vars vars) {
  return to(target, duration, _fromVars(std::move(vars)));
}

Ref<FullTween> FullTween::fromTo(const Value& target, double duration, Vars fromVars, Vars toVars) {
  return to(target, duration, _fromToVars(std::move(fromVars), std::move(toVars)));
}

Ref<FullTween> FullTween::set(const Value& target, const Vars& vars) {
  return to(target, 0, vars);
}

// The callback doubles as the tween's target. forSelected relies on this: it takes a tween whose
// target equals its onComplete for a delayed call.
Ref<FullTween> FullTween::delayedCall(double delay, const Ref<Function>& callback,
                                      const Ref<Array>& params, bool useFrames) {
  return to(callback, 0, _delayedCallVars(delay, callback, params, useFrames));
}

// Builds one tween per target with a growing delay. With a delay of 1, a stagger of 0.5 and three
// targets, the delays are 1, 1.5 and 2. An empty target list gives an empty result, and
// onCompleteAll is then not called.
FullTween::Tweens FullTween::staggerTo(const Ref<Array>& targets, double duration, Vars vars,
                                       double stagger, const Ref<Function>& onCompleteAll,
                                       const Ref<Array>& onCompleteAllParams) {
  vars = _prepVars(std::move(vars));
  if (!targets) runtime::throwNullReference();
  Value delaySetting = vars->get("delay");
  double delay = truthy(delaySetting) ? delaySetting.toNumber() : 0;
  Tweens result;
  for (uint32_t i = 0; i < targets->length(); ++i) {
    auto copy = runtime::make<DynamicObject>();
    // Each tween gets its own shallow copy, because delay and onComplete differ per target and
    // must not leak into the caller's object. Nested values stay shared.
    for (const auto& [key, value] : vars->entries()) copy->set(key, value);
    copy->set("delay", delay);
    // The last array element carries onCompleteAll, whichever tween really ends last; with a
    // negative stagger that element starts first.
    if (i + 1 == targets->length() && onCompleteAll) {
      // The wrapper replaces onComplete in the copy, so it has to call the original itself. It
      // captures the uncopied vars and reads them when the tween completes, not now.
      copy->set("onComplete", runtime::fn([vars, onCompleteAll, onCompleteAllParams] {
                  Value own = vars->get("onComplete");
                  if (truthy(own)) {
                    // A truthy onComplete that is not a function raises here, at completion time,
                    // and onCompleteAll is then not reached.
                    Ref<Function> f = own.asRef<Function>();
                    if (!f)
                      runtime::raise<runtime::TypeError>("Error #1006: value is not a function.",
                                                         1006);
                    f->apply(vars->get("onCompleteParams").as<Array>());
                  }
                  onCompleteAll->apply(onCompleteAllParams.get());
                }));
    }
    result.push_back(runtime::make<FullTween>(targets->get(i), duration, copy));
    delay += stagger;
  }
  return result;
}

FullTween::Tweens FullTween::staggerFrom(const Ref<Array>& targets, double duration, Vars vars,
                                         double stagger, const Ref<Function>& onCompleteAll,
                                         const Ref<Array>& onCompleteAllParams) {
  return staggerTo(targets, duration, _fromVars(std::move(vars)), stagger, onCompleteAll,
                   onCompleteAllParams);
}

FullTween::Tweens FullTween::staggerFromTo(const Ref<Array>& targets, double duration,
                                           Vars fromVars, Vars toVars, double stagger,
                                           const Ref<Function>& onCompleteAll,
                                           const Ref<Array>& onCompleteAllParams) {
  return staggerTo(targets, duration, _fromToVars(std::move(fromVars), std::move(toVars)), stagger,
                   onCompleteAll, onCompleteAllParams);
}

// ---- all tweens at once ---------------------------------------------------------------------

bool FullTween::isTweening(const Value& target) {
  auto tweens = getTweensOf(target);
  for (auto it = tweens.rbegin(); it != tweens.rend(); ++it) {
    BasicTween& t = **it;
    // A tween also counts when it is due to start exactly at its active timeline's current time
    // but has not been rendered yet.
    if (t._active || (t.timeline && t._startTime == t.timeline->_time && t.timeline->_active)) {
      return true;
    }
  }
  return false;
}

// Works before either root exists, since _getChildrenOf returns an empty list for a null timeline.
// Tweens on the time-based root come before those on the frame-based one.
FullTween::Animations FullTween::getAllTweens(bool includeTimelines) {
  Animations all = _getChildrenOf(_rootTimeline, includeTimelines);
  Animations frames = _getChildrenOf(_rootFramesTimeline, includeTimelines);
  all.insert(all.end(), frames.begin(), frames.end());
  return all;
}

FullTween::Animations FullTween::_getChildrenOf(SimpleTimeline* timeline, bool includeTimelines) {
  Animations result;
  if (!timeline) return result;
  for (Ref<Animation> child = timeline->_first; child; child = child->_next) {
    if (dynamic_cast<BasicTween*>(child.get())) {
      result.push_back(child);
      continue;
    }
    if (includeTimelines) result.push_back(child);
    // Whatever is not a BasicTween is cast to SimpleTimeline without a check, so no other kind of
    // Animation may be placed in a timeline. Its children are collected even when the timeline
    // itself is left out.
    Animations inner = _getChildrenOf(static_cast<SimpleTimeline*>(child.get()), includeTimelines);
    result.insert(result.end(), inner.begin(), inner.end());
  }
  return result;
}

void FullTween::forSelected(bool tweens, bool delayedCalls, bool timelines,
                            const std::function<void(Animation&)>& action) {
  // The list is a snapshot that holds references, so the action may unlink or kill animations
  // while the loop runs. Leaving timelines out does not leave out the tweens inside them.
  Animations list = getAllTweens(timelines);
  bool allTrue = tweens && delayedCalls && timelines;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    auto* tween = dynamic_cast<BasicTween*>(it->get());
    bool isDelayedCall = tween && tween->target().looseEquals(tween->vars->get("onComplete"));
    // Entries that are not tweens are timelines, present only because they were asked for. With
    // only delayedCalls set, a tween passes just when its target equals its onComplete.
    if (allTrue || !tween || (isDelayedCall ? delayedCalls : tweens)) action(**it);
  }
}

void FullTween::killAll(bool complete, bool tweens, bool delayedCalls, bool timelines) {
  forSelected(tweens, delayedCalls, timelines, [complete](Animation& a) {
    // Completing jumps to the very end with events on, so callbacks run during the loop. Otherwise
    // the animation is disabled where it stands, without completing.
    if (complete)
      a.totalTime(a.totalDuration(), false);
    else
      a._enabled(false, false);
  });
}

void FullTween::killChildTweensOf(const platform::display::DisplayObjectContainer* parent,
                                  bool complete) {
  if (!parent) return;
  Animations list = getAllTweens(false);
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    // The cast holds because getAllTweens(false) returns BasicTweens only.
    auto& tween = static_cast<BasicTween&>(**it);
    auto* object = tween.target().as<platform::display::DisplayObject>();
    // The climb starts at the target's parent, so tweens of the container itself are left alone,
    // while deeper descendants are found. A target that is no display object gives null and is
    // skipped.
    for (auto* up = object ? object->parent() : nullptr; up; up = up->parent()) {
      if (up != parent) continue;
      if (complete)
        tween.totalTime(tween.totalDuration(), false);
      else
        tween._enabled(false, false);
      break;
    }
  }
}

void FullTween::pauseAll(bool tweens, bool delayedCalls, bool timelines) {
  _changePause(true, tweens, delayedCalls, timelines);
}

void FullTween::resumeAll(bool tweens, bool delayedCalls, bool timelines) {
  _changePause(false, tweens, delayedCalls, timelines);
}

void FullTween::_changePause(bool pause, bool tweens, bool delayedCalls, bool timelines) {
  forSelected(tweens, delayedCalls, timelines, [pause](Animation& a) { a.paused(pause); });
}

double FullTween::globalTimeScale() {
  return _rootTimeline ? _rootTimeline->_timeScale : 1;
}

double FullTween::globalTimeScale(const Value& value) {
  // Replacing 0 and NaN keeps the divisor in rescale from being zero.
  double v = truthy(value) ? value.toNumber() : 0.0001;
  if (!_rootTimeline) {
    // Creating an empty throwaway tween brings the root timelines into being, which the
    // dereferences below depend on.
    BasicTween::to(runtime::make<DynamicObject>(), 0, runtime::make<DynamicObject>());
  }
  auto rescale = [v](SimpleTimeline& root, double now) {
    // Moves the start time so that the root's local time does not jump when the speed changes. At
    // now 10, start 0 and scale 1, a new scale of 2 gives start 5, and (10 - 5) * 2 is still 10.
    root._startTime = now - (now - root._startTime) * root._timeScale / v;
    root._timeScale = v;
  };
  // One root counts seconds and the other frames, so each is rescaled against its own clock.
  rescale(*_rootTimeline, platform::app::getTimer() / 1000.0);
  rescale(*_rootFramesTimeline, _rootFrame);
  return v;
}

// ---- accessors ------------------------------------------------------------------------------

FullTween& FullTween::repeat(int value) {
  _repeat = value;
  // The repeat count is part of the total length, so the cached value must be dropped.
  _uncache(true);
  return *this;
}

FullTween& FullTween::repeatDelay(double value) {
  _repeatDelay = value;
  _uncache(true);
  return *this;
}

FullTween& FullTween::yoyo(bool value) {
  // Needs no _uncache, because playing a cycle backwards does not change the total length.
  _yoyo = value;
  return *this;
}

// The pause falls only between cycles, so there is one fewer than there are cycles. Duration 2,
// repeat 3 and repeatDelay 0.5 give 2 * 4 + 0.5 * 3 = 9.5. Endless repeating yields a huge finite
// number, which keeps later arithmetic usable.
double FullTween::totalDuration() {
  if (_dirty) {
    _totalDuration =
        _repeat == -1 ? 999999999999 : _duration * (_repeat + 1) + _repeatDelay * _repeat;
    _dirty = false;
  }
  return _totalDuration;
}

// Solves the total length for one cycle: 9.5 with repeat 3 and repeatDelay 0.5 gives (9.5 - 1.5) /
// 4 = 2. An endless tween is left unchanged, as repeat + 1 would be a zero divisor.
Animation& FullTween::totalDuration(double value) {
  if (_repeat == -1) return *this;
  return duration((value - _repeat * _repeatDelay) / (_repeat + 1));
}

// Turns a position in the current cycle into a total time, capped at the duration so it cannot run
// into the next cycle. With duration 2, repeatDelay 0.5 and yoyo in cycle 1, position 0.5 becomes
// 2 - 0.5 + 2.5 = 4, which render maps back to 0.5.
Animation& FullTween::time(double value, bool suppressEvents) {
  if (_dirty) totalDuration();
  double v = std::min(value, _duration);
  if (_yoyo && (_cycle & 1)) {
    v = _duration - v + _cycle * (_duration + _repeatDelay);
  } else if (_repeat != 0) {
    v += _cycle * (_duration + _repeatDelay);
  }
  return totalTime(v, suppressEvents);
}

FullTween& FullTween::progress(double value) {
  time(value * duration(), false);
  return *this;
}

FullTween& FullTween::totalProgress(double value) {
  totalTime(totalDuration() * value, false);
  return *this;
}

// ---- rendering ------------------------------------------------------------------------------

void FullTween::render(double time, bool suppressEvents, bool force) {
  double totalDur = _dirty ? totalDuration() : _totalDuration;
  double prevTime = _time, prevTotalTime = _totalTime;
  int prevCycle = _cycle;
  Edge edge;
  // The end ratios are exactly 0 or 1 unless the ease asks for them to be calculated.
  auto endRatio = [this](double end) { return _ease->_calcEnd ? _ease->getRatio(end) : end; };
  if (time >= totalDur) {
    _totalTime = totalDur;
    _cycle = _repeat;
    // With yoyo and an odd repeat count the last cycle runs backwards, so the tween finishes at
    // its start values. Repeat 1 ends at _time 0 with ratio 0.
    bool mirrored = _yoyo && (_cycle & 1);
    _time = mirrored ? 0 : _duration;
    ratio = endRatio(mirrored ? 0 : 1);
    edge = reachEnd(time, !_reversed);
  } else if (time <= 0) {
    _cycle = 0;
    _totalTime = _time = 0;
    ratio = endRatio(0);
    edge = reachStart(time, prevTotalTime);
  } else {
    _totalTime = _time = time;
    if (_repeat != 0) {
      double cycleDuration = _duration + _repeatDelay;
      // With duration 2 and repeatDelay 0.5, time 5 gives exactly 2 cycles. That is lowered to
      // cycle 1, leaving 2.5, which the clamp below cuts to 2: the end of that cycle rather than
      // the start of the next.
      double cycles = _totalTime / cycleDuration;
      _cycle = runtime::toInt32(cycles);
      // A time exactly on a cycle boundary belongs to the earlier cycle.
      if (_cycle != 0 && _cycle == cycles) --_cycle;
      _time = _totalTime - _cycle * cycleDuration;
      if (_yoyo && (_cycle & 1)) _time = _duration - _time;
      // During the repeat delay the position overshoots the cycle, above the duration or below 0
      // when mirrored. Clamping holds the values still until the next cycle begins.
      _time = std::clamp(_time, 0.0, _duration);
    }
    double q = _time / _duration;
    ratio = _easeType ? easing::Ease::polynomial(_easeType, _easePower, q) : _ease->getRatio(q);
  }
  const auto [callback, isComplete, edgeForce] = edge;
  // _totalTime, _cycle and ratio are already updated at this point; only the records, callbacks
  // and events are skipped.
  if (_time == prevTime && !force && !edgeForce) return;

  Ref<FullTween> keepAlive(this);  // callbacks and listeners may drop every other reference
  if (!_initted) {
    _init();
    // The ratio above was worked out before _init ran, so it is taken again from the ease. At time
    // zero and on completion the end ratio stands.
    if (!isComplete && _time != 0) ratio = _ease->getRatio(_time / _duration);
  }
  if (!_active && !_paused) _active = true;
  // The start is reported when the playhead leaves total time 0, or straight away for a
  // zero-length tween, which has no later moment.
  if (prevTotalTime == 0 && (_totalTime != 0 || _duration == 0) && !suppressEvents) {
    callVar(kOnStart);
    if (_dispatcher) dispatch(events::TweenEvent::START);
  }
  // Values are written before onUpdate and the update event, so both see the new state.
  applyRecords(ratio);
  if (_onUpdate && !suppressEvents) _onUpdate->apply(vars->get("onUpdateParams").as<Array>());
  if (_hasUpdateListener && !suppressEvents) dispatch(events::TweenEvent::UPDATE);
  if (_cycle != prevCycle && !suppressEvents && !_gc) {
    callVar(kOnRepeat);
    if (_dispatcher) dispatch(events::TweenEvent::REPEAT);
  }
  // callback is filled only at an edge that has something to report. _gc is tested again because
  // an update or repeat callback may have killed the tween.
  if (callback.empty() || _gc) return;
  if (isComplete) {
    // The tween is retired before its callback runs, so a callback that restarts it is not undone
    // afterwards.
    if (_timeline && _timeline->autoRemoveChildren) _enabled(false, false);
    _active = false;
  }
  if (suppressEvents) return;
  callVar(callback);
  if (_dispatcher) {
    dispatch(callback.name == kOnComplete.name ? events::TweenEvent::COMPLETE
                                               : events::TweenEvent::REVERSE_COMPLETE);
  }
}

// Merges new settings into vars and, for a tween that has already captured its values, rebuilds
// the property records. Before the first render the merge alone is enough, as _init will read it.
FullTween& FullTween::updateTo(const Vars& newVars, bool resetDuration) {
  // Saved first, since the renders and _init below may change it.
  double curRatio = ratio;
  if (resetDuration && timeline && _startTime < timeline->_time) {
    _startTime = timeline->_time;
    _uncache(false);
    if (_gc)
      _enabled(true, false);
    else
      timeline->insert(Value(this), _startTime - _delay);
  }
  if (newVars) {
    for (const auto& [key, value] : newVars->entries()) vars->set(key, value);
  }
  if (!_initted) return *this;
  if (resetDuration) {
    // The next render runs _init again and so starts from the values the target has then.
    _initted = false;
    return *this;
  }
  if (_notifyPluginsOfEnabled && _firstPT && _onPluginEvent()) {
    _onPluginEvent()("_onDisable", *this);
  }
  double prevTime = _time;
  // Close to the end the factor 1 / (1 - ratio) would explode; a linear tween at 0.998 already
  // gives 500. The tween is instead rewound to 0, set up there anew and rendered back to its
  // place, with events suppressed.
  if (_time / _duration > 0.998) {
    render(0, true, false);
    _initted = false;
    render(prevTime, true, false);
  } else if (_time > 0) {
    _initted = false;
    _init();
    // Continues from the present value and meets the new end at the tween's end.
    double inv = 1 / (1 - curRatio);
    // For a value at 25, ratio 0.25 and new end 200, _init gives s 25 and c 175. The scaling makes
    // c about 233.3 and s about -33.3, so ratio 0.25 still yields 25 and ratio 1 yields 200.
    for (PropTween* pt = _firstPT.get(); pt; pt = pt->_next.get()) {
      double end = pt->s + pt->c;
      pt->c *= inv;
      pt->s = end - pt->c;
    }
    recordsChanged();
  }
  return *this;
}

// Reads the settings from vars again, so values given through repeat(), repeatDelay() or yoyo()
// are replaced by the ones stored there.
Animation& FullTween::invalidate() {
  readRepeatSettings();
  _hasUpdateListener = false;
  _initDispatcher();
  _uncache(true);
  return BasicTween::invalidate();
}

// ---- events ---------------------------------------------------------------------------------

bool FullTween::_initDispatcher() {
  bool registered = false;
  for (const auto& [key, type] : _listenerLookup()) {
    Ref<Function> listener = vars->get(key).asRef<Function>();
    if (!listener) continue;
    if (!_dispatcher) _dispatcher = runtime::make<platform::events::EventDispatcher>(this);
    // The final argument asks for a weak reference; vars still holds the listener.
    _dispatcher->addEventListener(type, listener, false, 0, true);
    // This flag lets render avoid creating an update event on every step when nobody registered
    // for one.
    if (type == events::TweenEvent::UPDATE) _hasUpdateListener = true;
    registered = true;
  }
  return registered;
}

void FullTween::dispatch(const char* type) {
  if (_dispatcher) _dispatcher->dispatchEvent(runtime::make<events::TweenEvent>(type));
}

// The dispatcher is created on demand, with the tween as its event target, so a tween without
// listeners carries none.
void FullTween::addEventListener(const std::string& type, const Ref<Function>& listener,
                                 bool useCapture, int priority, bool useWeakReference) {
  if (!_dispatcher) _dispatcher = runtime::make<platform::events::EventDispatcher>(this);
  if (type == events::TweenEvent::UPDATE) _hasUpdateListener = true;
  _dispatcher->addEventListener(type, listener, useCapture, priority, useWeakReference);
}

void FullTween::removeEventListener(const std::string& type, const Ref<Function>& listener,
                                    bool useCapture) {
  if (_dispatcher) _dispatcher->removeEventListener(type, listener, useCapture);
}

bool FullTween::hasEventListener(const std::string& type) const {
  return _dispatcher && _dispatcher->hasEventListener(type);
}

bool FullTween::willTrigger(const std::string& type) const {
  return _dispatcher && _dispatcher->willTrigger(type);
}

bool FullTween::dispatchEvent(const Ref<platform::events::Event>& event) {
  return _dispatcher && _dispatcher->dispatchEvent(event);
}

RUNTIME_DEFINE_CLASS(FullTween, "tween::FullTween", c.base<BasicTween>())

}  // namespace tween
