/*
 * Holds the timing state of an animation (start on its parent, playhead, speed, pause, direction)
 * and runs two root timelines, one counted in seconds and one in frames, from the enter-frame
 * event. initObject builds the roots on first use and inserts the new animation into one of them;
 * after that _updateRoot renders both roots once per frame. Under a parent with smoothChildTiming,
 * the setters rewrite _startTime so that the playhead agrees with the parent's clock. _enabled
 * attaches and detaches an animation, with _gc set while it is disabled. The base render is empty,
 * so subclasses supply the actual drawing.
 */
#include "tween/core/Animation.h"

#include <cmath>
#include <utility>

#include "platform/app/Clock.h"
#include "runtime/core/Error.h"
#include "tween/core/SimpleTimeline.h"

namespace tween::core {

using runtime::Array;
using runtime::DynamicObject;
using runtime::Function;
using runtime::Ref;
using runtime::Value;

SimpleTimeline* Animation::_rootTimeline = nullptr;
SimpleTimeline* Animation::_rootFramesTimeline = nullptr;
int Animation::_rootFrame = -1;

namespace {

// Turns NaN, as from a missing number, and negative zero into plain 0.
double orZero(double v) {
  return v == 0 || std::isnan(v) ? 0 : v;
}

}  // namespace

Animation::Animation(double duration, Ref<DynamicObject> settings) {
  if (!settings) settings = runtime::make<DynamicObject>();
  // A settings builder is unwrapped to the plain object in its "vars"; if that is absent, an empty
  // object stands in, so vars is non-null from here on.
  if (truthy(settings->get("_isGSVars"))) {
    Ref<DynamicObject> inner = settings->get("vars").asRef<DynamicObject>();
    settings = inner ? inner : runtime::make<DynamicObject>();
  }
  vars = std::move(settings);
  _duration = _totalDuration = orZero(duration);
  _delay = orZero(vars->get("delay").toNumber());
  data = vars->get("data");
}

Animation::~Animation() = default;

void Animation::initObject() {
  if (!_rootTimeline) {
    if (_rootFrame != -1) return;  // a root being made: no parent, no further settings
    makeRoots();
  }
  SimpleTimeline* root = truthy(vars->get("useFrames")) ? _rootFramesTimeline : _rootTimeline;
  // Inserted at the root's current time, so it starts from now. This comes before paused(true)
  // below, which does nothing to an animation without a _timeline.
  root->insert(Value(this), root->_time);
  _reversed = vars->get("reversed").looseEquals(true);
  if (truthy(vars->get("paused"))) paused(true);
}

namespace {

Ref<platform::events::EventDispatcher>& heldTicker() {
  // The holder is never destroyed, so nothing runs at exit; its ticker lives until a reset.
  static auto* ticker = new Ref<platform::events::EventDispatcher>();
  return *ticker;
}

}  // namespace

platform::events::EventDispatcher& Animation::ticker() {
  Ref<platform::events::EventDispatcher>& ticker = heldTicker();
  if (!ticker) ticker = runtime::make<platform::events::EventDispatcher>();
  return *ticker;
}

void Animation::_dropRoots() {
  heldTicker() = nullptr;  // its listeners go with it
  // adopt takes back the reference that makeRoots detached, and the temporary releases it. The
  // static is nulled first, so nothing run by the destruction sees a dying root.
  Ref<SimpleTimeline>::adopt(std::exchange(_rootTimeline, nullptr));
  Ref<SimpleTimeline>::adopt(std::exchange(_rootFramesTimeline, nullptr));
  // Back to -1 so that the next initObject builds new roots instead of taking the early return.
  _rootFrame = -1;
}

void Animation::makeRoots() {
  // Must come before the two make calls: with _rootFrame no longer -1 and _rootTimeline still
  // null, the initObject of each root returns early instead of calling makeRoots again.
  _rootFrame = 0;
  _rootFramesTimeline = runtime::make<SimpleTimeline>().detach();
  _rootTimeline = runtime::make<SimpleTimeline>().detach();
  _rootTimeline->_startTime = platform::app::getTimer() / 1000.0;
  _rootFramesTimeline->_startTime = 0;
  _rootTimeline->_active = _rootFramesTimeline->_active = true;
  ticker().addEventListener(platform::events::Event::ENTER_FRAME,
                            runtime::restFn(1, [](std::span<const Value>) {
                              _updateRoot();
                              return Value();
                            }));
}

void Animation::_updateRoot() {
  ++_rootFrame;
  SimpleTimeline& seconds = *_rootTimeline;
  SimpleTimeline& frames = *_rootFramesTimeline;
  // Timer milliseconds become local seconds: at 5000 ms with a start of 2 and a scale of 1, the
  // root renders at 3.
  seconds.render((platform::app::getTimer() / 1000.0 - seconds._startTime) * seconds._timeScale);
  frames.render((_rootFrame - frames._startTime) * frames._timeScale);
  if (ticker().hasEventListener("tick")) {
    // One event object is made on first use and reused for every tick; its detached reference
    // keeps it alive.
    static auto* tickEvent = runtime::make<platform::events::Event>("tick").detach();
    ticker().dispatchEvent(Ref<platform::events::Event>(tickEvent));
  }
}

SimpleTimeline& Animation::parent() const {
  if (!_timeline) runtime::throwNullReference();
  return *_timeline;
}

// Moves the start by the change in delay: start 3 with delay 1 set to 2 gives 4. _delay is updated
// last because both this sum and startTime's reinsertion need the old value.
Animation& Animation::delay(double value) {
  if (parent().smoothChildTiming) startTime(_startTime + value - _delay);
  _delay = value;
  return *this;
}

double Animation::duration() {
  _dirty = false;
  return _duration;
}

Animation& Animation::duration(double value) {
  _duration = _totalDuration = value;
  _uncache(true);
  // Re-anchors _startTime for the new length, which matters when reversed, since the start is then
  // measured from the end.
  if (parent().smoothChildTiming && _active && value != 0) totalTime(_totalTime, true);
  return *this;
}

double Animation::totalDuration() {
  _dirty = false;
  return _totalDuration;
}

Animation& Animation::totalDuration(double value) {
  _dirty = false;
  return duration(value);
}

Animation& Animation::time(double value, bool suppressEvents) {
  // A stale length is refreshed first, because the clamp below reads _duration directly.
  if (_dirty) totalDuration();
  if (value > _duration) value = _duration;
  return totalTime(value, suppressEvents);
}

// Moves the playhead. A negative time counts back from the end: -1 on a length of 5 becomes 4.
Animation& Animation::totalTime(double time, bool suppressEvents) {
  if (!_timeline) return *this;
  Ref<Animation> keepAlive(this);  // a render below may drop the caller's last reference
  if (time < 0) time += totalDuration();
  Ref<SimpleTimeline> tl(_timeline);
  if (tl->smoothChildTiming) {
    if (_dirty) totalDuration();
    if (time > _totalDuration) time = _totalDuration;
    // Solves for the start that puts the playhead at `time` now. With the parent at 10, time 2 and
    // scale 2, the start is 9; reversed with a length of 5, it is 10 - 3 / 2 = 8.5. A paused
    // animation is measured from the moment it was paused.
    _startTime = (_paused ? _pauseTime : tl->_time) -
                 ((_reversed ? _totalDuration - time : time) / _timeScale);
    if (!tl->_dirty) _uncache(false);
    if (!tl->_active) {
      // Re-anchors finished ancestors so that the tree plays again.
      for (Ref<SimpleTimeline> t = tl; t->_timeline; t = Ref<SimpleTimeline>(t->_timeline)) {
        t->totalTime(t->_totalTime, true);
      }
    }
  }
  if (_gc) _enabled(true, false);
  // An unchanged time skips the render, so callers can pass _totalTime just to re-anchor.
  if (_totalTime != time) render(time, suppressEvents, false);
  return *this;
}

Animation& Animation::startTime(double value) {
  if (value != _startTime) {
    _startTime = value;
    // A sorting parent gets the child reinserted to keep its order; the position passed excludes
    // the delay.
    if (timeline && timeline->_sortChildren) timeline->insert(Value(this), value - _delay);
  }
  return *this;
}

Animation& Animation::timeScale(double value) {
  // Zero would divide by zero here and in totalTime, so a tiny speed replaces it.
  if (value == 0 || std::isnan(value)) value = 0.000001;
  if (_timeline && _timeline->smoothChildTiming) {
    double t = std::isnan(_pauseTime) ? _timeline->_totalTime : _pauseTime;
    // Keeps the playhead still across the speed change: at parent time 10 with start 4, going from
    // scale 1 to 2 moves the start to 7, and (10 - 7) * 2 is still 6.
    _startTime = t - (t - _startTime) * _timeScale / value;
  }
  _timeScale = value;
  return _uncache(false);
}

Animation& Animation::paused(bool value) {
  if (value != _paused && _timeline) {
    double raw = _timeline->rawTime();
    if (!value && _timeline->smoothChildTiming) {
      // Shifts the start by the time spent paused: paused at 10 and resumed at 12 adds 2.
      // _pauseTime must be read before it is reset to NaN, which marks "not paused".
      _startTime += raw - _pauseTime;
      _uncache(false);
    }
    _pauseTime = value ? raw : std::numeric_limits<double>::quiet_NaN();
    _paused = value;
    _active = !value && _totalTime > 0 && _totalTime < _totalDuration;
  }
  if (_gc && !value) _enabled(true, false);
  return *this;
}

Animation& Animation::reversed(bool value) {
  if (value != _reversed) {
    _reversed = value;
    // Same playhead, new direction: only the start is recomputed. At 2 of 5 with the parent at 10
    // and scale 1, it goes from 8 to 7.
    totalTime(_totalTime, true);
  }
  return *this;
}

Animation& Animation::play() {
  return reversed(false).paused(false);
}

Animation& Animation::play(const Value& from, bool suppressEvents) {
  seek(from, suppressEvents);
  return play();
}

Animation& Animation::pause() {
  return paused(true);
}

Animation& Animation::pause(const Value& atTime, bool suppressEvents) {
  seek(atTime, suppressEvents);
  return pause();
}

Animation& Animation::resume() {
  return paused(false);
}

Animation& Animation::resume(const Value& from, bool suppressEvents) {
  seek(from, suppressEvents);
  return resume();
}

Animation& Animation::reverse() {
  return reversed(true).paused(false);
}

Animation& Animation::reverse(const Value& from, bool suppressEvents) {
  // A falsy position, 0 included, means starting from the end.
  seek(truthy(from) ? from : Value(totalDuration()), suppressEvents);
  return reverse();
}

Animation& Animation::restart(bool includeDelay, bool suppressEvents) {
  reversed(false);
  paused(false);
  return totalTime(includeDelay ? -_delay : 0, suppressEvents);
}

// The play, pause, resume and reverse overloads that take a position come through this virtual, so
// an override such as TweenTimeline's decides how a label is read.
Animation& Animation::seek(const Value& time, bool suppressEvents) {
  return totalTime(time.toNumber(), suppressEvents);
}

Animation& Animation::kill(const Ref<DynamicObject>& killVars, const Value& target) {
  _kill(killVars.get(), target.isObject() ? target.asObject().get() : nullptr);
  return *this;
}

Value Animation::eventCallback(const std::string& type) const {
  return vars->get(type);
}

Animation& Animation::eventCallback(const std::string& type, const Ref<Function>& callback,
                                    const Ref<Array>& params) {
  if (type.compare(0, 2, "on") != 0) return *this;
  if (!callback) {
    vars->remove(type);
  } else {
    vars->set(type, callback);
    vars->set(type + "Params", params);
    if (params) replaceSelf(type + "Params");
  }
  // _onUpdate mirrors the setting in vars, so both must change together; a null callback clears
  // it.
  if (type == "onUpdate") _onUpdate = callback;
  return *this;
}

void Animation::replaceSelf(const std::string& paramsName) {
  Ref<Array> list = vars->get(paramsName).asRef<Array>();
  if (!list) return;
  for (uint32_t i = list->length(); i-- > 0;) {
    if (!list->get(i).strictEquals(Value("{self}"))) continue;
    // Copies the list before writing, so the array the caller passed in keeps its "{self}"
    // entries.
    list = runtime::make<Array>(list->items());
    list->set(i, Value(this));
    vars->set(paramsName, list);
  }
}

Animation::Edge Animation::reachEnd(double time, bool completes) {
  Edge edge;
  if (completes) {
    edge.isComplete = true;
    edge.callback = kOnComplete;
  }
  if (_duration == 0) {
    // With no duration there is no progress to compare, so the previous raw time tells whether the
    // point was just crossed: from -1 to 0.5 forces a render, then 0.5 to 0.7 does not.
    edge.force = (time == 0 || _rawPrevTime < 0) && _rawPrevTime != time;
    _rawPrevTime = time;
  }
  return edge;
}

Animation::Edge Animation::reachStart(double time, double prevTime) {
  Edge edge;
  // Reports the reverse callback when the playhead came back from a later time, or a zero-length
  // animation was last seen past its start; resting at 0 reports nothing.
  if (prevTime != 0 || (_duration == 0 && _rawPrevTime > 0)) {
    edge.callback = kOnReverseComplete;
    edge.isComplete = _reversed;
  }
  if (time < 0) {
    _active = false;
    if (_duration == 0) {
      edge.force = _rawPrevTime >= 0;
      _rawPrevTime = time;
    }
  } else {
    // Exactly at 0, a render is forced until the animation has been initialised, so its starting
    // state gets applied.
    edge.force = !_initted;
  }
  return edge;
}

void Animation::callVar(Callback callback) {
  Value setting = vars->get(callback.name);
  if (!truthy(setting)) return;
  Ref<Function> f = setting.asRef<Function>();
  if (!f) runtime::raise<runtime::TypeError>("Error #1006: value is not a function.", 1006);
  Ref<Animation> keepAlive(this);  // the callback may kill or drop this animation
  f->apply(vars->get(callback.params).as<Array>());
}

void Animation::render(double, bool, bool) {}

bool Animation::_enabled(bool enabled, bool ignoreTimeline) {
  _gc = !enabled;
  _active = enabled && !_paused && _totalTime > 0 && _totalTime < _totalDuration;
  if (!ignoreTimeline && _timeline) {
    // `timeline` is the current attachment, while _timeline still names the parent after removal,
    // which is how a disabled animation finds its way back to the same place.
    if (enabled && !timeline) {
      _timeline->insert(Value(this), _startTime - _delay);
    } else if (!enabled && timeline) {
      _timeline->_remove(*this, true);
    }
  }
  return false;
}

bool Animation::_kill(DynamicObject*, runtime::Object*) {
  return _enabled(false, false);
}

// Marks the ancestors' cached lengths as stale, and this one's too if asked, so that they are
// recomputed when next needed. The walk follows `timeline`, so a detached animation marks no
// ancestors.
Animation& Animation::_uncache(bool includeSelf) {
  if (includeSelf) _dirty = true;
  for (SimpleTimeline* tl = timeline; tl; tl = tl->timeline) tl->_dirty = true;
  return *this;
}

RUNTIME_DEFINE_CLASS(Animation, "tween.core::Animation", c.base<runtime::Object>())

}  // namespace tween::core
