/*
 * Runs a group of child animations on one playhead, with labels, nesting and relative placement.
 * The placing methods funnel into insert, which accepts a tween, timeline, function, label or
 * array and resolves its position through _parseTimeOrLabel. Length follows from the children:
 * changes mark it dirty, and totalDuration later re-sorts them, shifts negative starts and
 * measures the latest end. render sets the playhead, passes the time to the children in playing
 * order and decides afterwards whether the timeline is complete. Callbacks can change any of this
 * during a render, so loops keep references and read the neighbour before acting on a child.
 */
#include "tween/TweenTimeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/core/Error.h"
#include "runtime/core/Trace.h"

namespace tween {

using core::Animation;
using core::SimpleTimeline;
using core::truthy;
using runtime::Array;
using runtime::DynamicObject;
using runtime::Function;
using runtime::make;
using runtime::Ref;
using runtime::Value;

namespace {

// Settings that may hold argument arrays; initObject passes the name to replaceSelf only where an
// array is actually present.
constexpr const char* kParamProps[] = {"onStartParams", "onUpdateParams", "onCompleteParams",
                                       "onReverseCompleteParams", "onRepeatParams"};

}  // namespace

TweenTimeline::TweenTimeline(Vars vars) : SimpleTimeline(std::move(vars)) {}

void TweenTimeline::initObject() {
  SimpleTimeline::initObject();
  autoRemoveChildren = vars->get("autoRemoveChildren").looseEquals(true);
  smoothChildTiming = vars->get("smoothChildTiming").looseEquals(true);
  // Must be set before children are added: it lets totalDuration put a child back in order when
  // its start time has been changed in place.
  _sortChildren = true;
  _onUpdate = runtime::fromValue<Ref<Function>>(vars->get("onUpdate"));
  for (size_t i = std::size(kParamProps); i-- > 0;) {
    if (runtime::fromValue<Ref<Array>>(vars->get(kParamProps[i]))) replaceSelf(kParamProps[i]);
  }
  // Initial children come last, when the flags above are already in force. A missing align means
  // "normal", and a NaN stagger becomes 0.
  if (Ref<Array> tweens = vars->get("tweens").asRef<Array>()) {
    Value align = vars->get("align");
    std::string alignText = align.isNullish() ? "" : align.toString();
    double stagger = vars->get("stagger").toNumber();
    insertMultiple(tweens, 0, alignText.empty() ? "normal" : alignText,
                   truthy(stagger) ? stagger : 0);
  }
}

// ---- placing --------------------------------------------------------------------------------

TweenTimeline& TweenTimeline::insert(const Value& value, const Value& timeOrLabel) {
  Value child = value;
  if (!value.as<Animation>()) {
    // insertMultiple calls back into insert for each element, so arrays may mix tweens, functions
    // and labels.
    if (Ref<Array> list = value.asRef<Array>())
      return insertMultiple(list, timeOrLabel, "normal", 0);
    // A string adds no child, only a label at the given position.
    if (value.isString()) return addLabel(value.asString(), _parseTimeOrLabel(timeOrLabel, true));
    Ref<Function> callback = value.asRef<Function>();
    if (!callback) {
      runtime::traceLine("ERROR: Cannot insert() " + value.toString() +
                         " into the TweenTimeline because it is neither a tween, timeline, "
                         "function, nor a String.");
      return *this;
    }
    // A bare function is wrapped in a delayed call with no delay, so it can be placed like a tween
    // and fires when the playhead reaches it.
    child = BasicTween::delayedCall(0, callback, nullptr, false);
  }
  // A null position means 0 here, unlike in _parseTimeOrLabel, where it means the end. An unknown
  // label is created at the current end.
  SimpleTimeline::insert(child, _parseTimeOrLabel(truthy(timeOrLabel) ? timeOrLabel : 0, true));
  reviveForChild(*child.as<Animation>());
  return *this;
}

// A finished timeline that gets a child ending after its parent's time plays again.
void TweenTimeline::reviveForChild(const Animation& child) {
  if (!_gc || _paused || !_timeline) return;
  // The child's end in the parent's time. A timeline starting at 10 with scale 2, holding a child
  // that starts at 4 and lasts 6, gives 10 + (4 + 6) / 2 = 15.
  double end =
      _startTime + (child._startTime + child._totalDuration / child._timeScale) / _timeScale;
  if (end <= _timeline->_time) return;
  // Climbs through the finished ancestors as well, because a revived timeline under a finished
  // parent would not be played. Each playhead is set to where it already stands, with events
  // suppressed.
  for (Ref<Animation> tl(this); tl && tl->_gc && tl->_timeline;
       tl = Ref<Animation>(tl->_timeline)) {
    tl->totalTime(tl->_totalTime, true);
  }
}

// The offset counts from the present end, so a negative one overlaps what is already there.
TweenTimeline& TweenTimeline::append(const Value& value, double offset) {
  return insert(value, duration() + offset);
}

TweenTimeline& TweenTimeline::insertMultiple(const Ref<Array>& tweens, const Value& timeOrLabel,
                                             const std::string& align, double stagger) {
  if (!tweens) runtime::throwNullReference();
  // Resolved once, before anything is inserted, so a label or the end of the timeline does not
  // drift as children are added.
  double t = _parseTimeOrLabel(truthy(timeOrLabel) ? timeOrLabel : 0, true);
  uint32_t count = tweens->length();
  for (uint32_t i = 0; i < count; ++i) {
    Value element = tweens->get(i);
    // An inner array becomes a timeline of its own and takes one slot in the outer alignment.
    if (element.as<Array>()) element = make<TweenTimeline>(runtime::vars({{"tweens", element}}));
    insert(element, t);
    if (Animation* child = element.as<Animation>()) {
      if (align == "sequence") {
        // The next child starts at this one's end plus the stagger. Durations 2 and 3 with stagger
        // 0.5 start at 0 and 2.5. Functions and labels have no length to add, so they advance t by
        // the stagger alone.
        t = child->_startTime + child->totalDuration() / child->_timeScale;
      } else if (align == "start") {
        // Takes the delay back out, so the child's real start falls on t instead of t plus its
        // delay.
        child->_startTime -= child->delay();
      }
    }
    t += stagger;
  }
  // Start times may have been edited after insertion, so the cached length and the order need
  // another look.
  _uncache(true);
  return *this;
}

TweenTimeline& TweenTimeline::appendMultiple(const Ref<Array>& tweens, double offset,
                                             const std::string& align, double stagger) {
  return insertMultiple(tweens, duration() + offset, align, stagger);
}

// Adds the offset to a base position. A null base is the current end, so length 5 and offset -1
// give 4; an unknown label counts as 0 and is not created.
TweenTimeline& TweenTimeline::place(const Ref<Animation>& child, double offset,
                                    const Value& baseTimeOrLabel) {
  return insert(child, _parseTimeOrLabel(baseTimeOrLabel, false) + offset);
}

TweenTimeline& TweenTimeline::to(const Value& target, double duration, const Vars& vars,
                                 double offset, const Value& baseTimeOrLabel) {
  return place(make<BasicTween>(target, duration, vars), offset, baseTimeOrLabel);
}

TweenTimeline& TweenTimeline::from(const Value& target, double duration, const Vars& vars,
                                   double offset, const Value& baseTimeOrLabel) {
  return place(BasicTween::from(target, duration, vars), offset, baseTimeOrLabel);
}

TweenTimeline& TweenTimeline::fromTo(const Value& target, double duration, const Vars& fromVars,
                                     const Vars& toVars, double offset,
                                     const Value& baseTimeOrLabel) {
  return place(BasicTween::fromTo(target, duration, fromVars, toVars), offset, baseTimeOrLabel);
}

TweenTimeline& TweenTimeline::set(const Value& target, const Vars& vars, double offset,
                                  const Value& baseTimeOrLabel) {
  if (!vars) runtime::throwNullReference();
  // Written into the caller's own object. Without it the zero-length tween could apply its values
  // on creation rather than when the playhead gets there.
  vars->set("immediateRender", false);
  return place(make<BasicTween>(target, 0, vars), offset, baseTimeOrLabel);
}

TweenTimeline& TweenTimeline::call(const Ref<Function>& callback, const Ref<Array>& params,
                                   double offset, const Value& baseTimeOrLabel) {
  return place(BasicTween::delayedCall(0, callback, params, false), offset, baseTimeOrLabel);
}

TweenTimeline& TweenTimeline::staggerTo(const Ref<Array>& targets, double duration,
                                        const Vars& vars, double stagger, double offset,
                                        const Value& baseTimeOrLabel,
                                        const Ref<Function>& onCompleteAll,
                                        const Ref<Array>& onCompleteAllParams) {
  // The group is a timeline of its own, so its onComplete serves as onCompleteAll and the whole
  // group moves with one offset.
  auto nested = make<TweenTimeline>(
      runtime::vars({{"onComplete", onCompleteAll}, {"onCompleteParams", onCompleteAllParams}}));
  if (!targets) runtime::throwNullReference();
  for (uint32_t i = 0; i < targets->length(); ++i) {
    // A stagger of 0.2 puts the tweens at 0, 0.2 and 0.4 inside the group. All of them receive the
    // same vars object.
    nested->insert(make<BasicTween>(targets->get(i), duration, vars), i * stagger);
  }
  return place(nested, offset, baseTimeOrLabel);
}

TweenTimeline& TweenTimeline::staggerFrom(const Ref<Array>& targets, double duration,
                                          const Vars& vars, double stagger, double offset,
                                          const Value& baseTimeOrLabel,
                                          const Ref<Function>& onCompleteAll,
                                          const Ref<Array>& onCompleteAllParams) {
  // _prepVars can return the caller's object itself, so the settings written below may be visible
  // to the caller.
  Vars prepared = _prepVars(vars);
  if (!prepared) runtime::throwNullReference();
  // Start values show at once by default; an immediateRender already present is respected, even
  // when false.
  if (!prepared->has("immediateRender")) prepared->set("immediateRender", true);
  prepared->set("runBackwards", true);
  return staggerTo(targets, duration, prepared, stagger, offset, baseTimeOrLabel, onCompleteAll,
                   onCompleteAllParams);
}

TweenTimeline& TweenTimeline::staggerFromTo(const Ref<Array>& targets, double duration,
                                            const Vars& fromVars, const Vars& toVars,
                                            double stagger, double offset,
                                            const Value& baseTimeOrLabel,
                                            const Ref<Function>& onCompleteAll,
                                            const Ref<Array>& onCompleteAllParams) {
  Vars to = _prepVars(toVars);
  Vars from = _prepVars(fromVars);
  if (!to || !from) runtime::throwNullReference();
  // The start values travel inside the end settings as startAt, so one tween carries both. A
  // truthy immediateRender is carried over from the start settings.
  to->set("startAt", from);
  if (truthy(from->get("immediateRender"))) to->set("immediateRender", true);
  return staggerTo(targets, duration, to, stagger, offset, baseTimeOrLabel, onCompleteAll,
                   onCompleteAllParams);
}

// ---- labels and removal ---------------------------------------------------------------------

TweenTimeline& TweenTimeline::addLabel(const std::string& label, double time) {
  // An existing label of the same name is moved without notice.
  _labels[label] = time;
  return *this;
}

TweenTimeline& TweenTimeline::removeLabel(const std::string& label) {
  _labels.erase(label);
  return *this;
}

// Returns -1 for an unknown label.
double TweenTimeline::getLabelTime(const std::string& label) const {
  auto it = _labels.find(label);
  return it == _labels.end() ? -1 : it->second;
}

// Arrays are taken apart recursively. Anything that is not an animation, array or string is
// treated as a target, whose tweens are killed.
TweenTimeline& TweenTimeline::remove(const Value& value) {
  if (Animation* child = value.as<Animation>()) {
    _remove(*child, false);
  } else if (Array* list = value.as<Array>()) {
    for (uint32_t i = list->length(); i-- > 0;) remove(list->get(i));
  } else if (value.isString()) {
    removeLabel(value.asString());
  } else {
    kill(nullptr, value);
  }
  return *this;
}

// Null means the end of the timeline and other non-strings are converted to a number.
// appendIfAbsent separates placing, where an unknown label is created at the end, from seeking,
// where it yields 0.
double TweenTimeline::_parseTimeOrLabel(const Value& timeOrLabel, bool appendIfAbsent) {
  if (timeOrLabel.isNullish()) return duration();
  if (!timeOrLabel.isString()) return timeOrLabel.toNumber();
  auto it = _labels.find(timeOrLabel.asString());
  if (it != _labels.end()) return it->second;
  if (!appendIfAbsent) return 0;
  double end = duration();
  _labels[timeOrLabel.asString()] = end;
  return end;
}

// ---- durations ------------------------------------------------------------------------------

double TweenTimeline::duration() {
  // totalDuration fills both cached lengths; they are equal because this timeline does not repeat.
  if (_dirty) totalDuration();
  return _duration;
}

Animation& TweenTimeline::duration(double value) {
  // The length belongs to the children, so the speed is changed instead: 10 seconds of content set
  // to 5 gets time scale 2, and duration() still reports 10. Zero on either side is ignored, as it
  // gives no usable ratio.
  if (duration() != 0 && value != 0) timeScale(_duration / value);
  return *this;
}

double TweenTimeline::totalDuration() {
  if (!_dirty) return _totalDuration;
  double max = 0;
  // Starting at minus infinity means the first child is never judged out of order.
  double prevStart = -std::numeric_limits<double>::infinity();
  Ref<Animation> tween = _first;
  while (tween) {
    // Read before the possible insert, which relinks the child elsewhere in the list.
    Ref<Animation> next = tween->_next;
    if (tween->_startTime < prevStart && _sortChildren) {
      insert(tween, tween->_startTime - tween->_delay);  // back to its sorted place
    } else {
      prevStart = tween->_startTime;
    }
    // No child may start before 0. One at -2 moves every child by +2 and lands on 0 itself, while
    // max grows by the same 2 to cover the children already measured. Labels stay where they are.
    if (tween->_startTime < 0) {
      max -= tween->_startTime;
      shiftChildren(-tween->_startTime, false, -9999999999);
    }
    // A child's length is divided by its speed: 4 seconds at scale 2 take up 2. Stale children are
    // measured afresh, which recurses into nested timelines.
    double end =
        tween->_startTime +
        (tween->_dirty ? tween->totalDuration() : tween->_totalDuration) / tween->_timeScale;
    max = std::max(max, end);
    tween = std::move(next);
  }
  _duration = _totalDuration = max;
  // Cleared last, because the shifting above calls _uncache while the loop is running.
  _dirty = false;
  return _totalDuration;
}

Animation& TweenTimeline::totalDuration(double value) {
  if (totalDuration() != 0 && value != 0) timeScale(_totalDuration / value);
  return *this;
}

// ---- rendering ------------------------------------------------------------------------------

void TweenTimeline::render(double time, bool suppressEvents, bool force) {
  Ref<TweenTimeline> keepAlive(this);  // callbacks may drop every other reference
  // A finished timeline that is rendered again puts itself back into service first.
  if (_gc)
    _enabled(true, false);
  else if (!_active && !_paused)
    _active = true;
  double totalDur = _dirty ? totalDuration() : _totalDuration;
  // These snapshots show afterwards whether a callback moved, rescaled or paused the timeline.
  double prevTime = _time;
  double prevStart = _startTime;
  double prevTimeScale = _timeScale;
  bool prevPaused = _paused;
  Edge edge;
  double renderTime;
  if (time >= totalDur) {
    _totalTime = _time = totalDur;
    // A paused child at any depth still has something to play, so it holds back completion.
    edge = reachEnd(time, !_reversed && !_hasPausedChild());
    // A timeline that does not complete here is not forced to render.
    edge.force = edge.force && edge.isComplete;
    _rawPrevTime = time;
    // A tiny step past the end makes children that finish exactly there reach their own end
    // despite rounding. The start below uses the same step in the other direction.
    renderTime = totalDur + 0.000001;
  } else if (time <= 0) {
    _totalTime = _time = 0;
    edge = reachStart(time, prevTime);
    _rawPrevTime = time;
    renderTime = -0.000001;
  } else {
    _rawPrevTime = _totalTime = _time = time;
    renderTime = time;
  }
  const auto [callback, isComplete, edgeForce] = edge;
  if (_time == prevTime && !force && !edgeForce) return;
  _initted = true;
  // Runs before the children are rendered, so onStart comes ahead of their callbacks.
  if (prevTime == 0 && _time != 0 && !suppressEvents) callVar(kOnStart);
  renderChildren(renderTime, prevTime, prevPaused, suppressEvents);
  if (_onUpdate && !suppressEvents) _onUpdate->apply(vars->get("onUpdateParams").as<Array>());
  // No completion when a callback moved the timeline or lengthened it during this render.
  if (callback.empty() || _gc || (_startTime != prevStart && _timeScale == prevTimeScale) ||
      (_time != 0 && totalDur < totalDuration())) {
    return;
  }
  if (isComplete) {
    // The timeline is retired before its callback, which may then restart it without being
    // overruled.
    if (_timeline && _timeline->autoRemoveChildren) _enabled(false, false);
    _active = false;
  }
  if (!suppressEvents) callVar(callback);
}

void TweenTimeline::renderChildren(double renderTime, double prevTime, bool prevPaused,
                                   bool suppressEvents) {
  bool forward = _time > prevTime;
  // Going backwards, a child matters if it had started by the previous position, even when the new
  // one lies before its start; it still has to be taken back to its beginning.
  double due = forward ? _time : prevTime;
  // Each step holds the child and its neighbour: a render may unlink either.
  Ref<Animation> tween = forward ? _first : Ref<Animation>(_last);
  while (tween) {
    // A child's callback may pause the timeline, which stops the rest of the pass. If it was
    // paused beforehand the pass continues, so seeking while paused still updates the children.
    if (_paused && !prevPaused) break;
    Ref<Animation> next = forward ? tween->_next : Ref<Animation>(tween->_prev);
    // Active children are rendered wherever the playhead is, so one that was passed over still
    // reaches its end.
    if (tween->_active || (!tween->_paused && !tween->_gc && tween->_startTime <= due)) {
      renderChild(*tween, renderTime, suppressEvents);
    }
    tween = std::move(next);
  }
}

// Searches nested TweenTimelines too, since a pause deep inside also keeps this timeline
// unfinished.
bool TweenTimeline::_hasPausedChild() {
  for (Animation* tween = _first.get(); tween; tween = tween->_next.get()) {
    if (tween->_paused) return true;
    auto* nested = dynamic_cast<TweenTimeline*>(tween);
    if (nested && nested->_hasPausedChild()) return true;
  }
  return false;
}

// ---- playhead -------------------------------------------------------------------------------

Animation& TweenTimeline::seek(const Value& timeOrLabel, bool suppressEvents) {
  // An unknown label seeks to 0 and creates nothing; null seeks to the end.
  return totalTime(_parseTimeOrLabel(timeOrLabel, false), suppressEvents);
}

TweenTimeline& TweenTimeline::gotoAndPlay(const Value& timeOrLabel, bool suppressEvents) {
  play(timeOrLabel, suppressEvents);
  return *this;
}

TweenTimeline& TweenTimeline::gotoAndStop(const Value& timeOrLabel, bool suppressEvents) {
  pause(timeOrLabel, suppressEvents);
  return *this;
}

TweenTimeline& TweenTimeline::stop() {
  paused(true);
  return *this;
}

double TweenTimeline::progress() {
  return _time / duration();
}

TweenTimeline& TweenTimeline::progress(double value) {
  totalTime(duration() * value, false);
  return *this;
}

double TweenTimeline::rawTime() {
  // In mid-play, paused or without a parent, the own total time is exact. At either end that value
  // is capped, so the parent's clock is used: parent 12, start 10 and scale 2 give 4, even for a
  // timeline of length 3.
  if (_paused || (_totalTime != 0 && _totalTime != _totalDuration) || !_timeline) return _totalTime;
  return (_timeline->rawTime() - _startTime) * _timeScale;
}

// Climbs to the topmost timeline, as only the root decides whether time is counted in frames.
bool TweenTimeline::usesFrames() const {
  SimpleTimeline* tl = _timeline;
  while (tl && tl->_timeline) tl = tl->_timeline;
  return tl == _rootFramesTimeline;
}

// ---- children -------------------------------------------------------------------------------

std::vector<Ref<Animation>> TweenTimeline::getChildren(bool nested, bool tweens, bool timelines,
                                                       double ignoreBeforeTime) {
  std::vector<Ref<Animation>> result;
  for (Animation* tween = _first.get(); tween; tween = tween->_next.get()) {
    // The limit applies to direct children only. A timeline that starts too early is skipped with
    // its contents, and the deeper calls are made without the limit.
    if (tween->_startTime < ignoreBeforeTime) continue;
    if (dynamic_cast<BasicTween*>(tween)) {
      if (tweens) result.emplace_back(tween);
      continue;
    }
    if (timelines) result.emplace_back(tween);
    auto* inner = dynamic_cast<TweenTimeline*>(tween);
    // Nested tweens are gathered even when the timelines themselves are not wanted.
    if (nested && inner) {
      auto deeper = inner->getChildren(true, tweens, timelines);
      result.insert(result.end(), deeper.begin(), deeper.end());
    }
  }
  return result;
}

std::vector<Ref<BasicTween>> TweenTimeline::getTweensOf(const Value& target, bool nested) {
  auto all = BasicTween::getTweensOf(target);
  std::vector<Ref<BasicTween>> result;
  // Walks the global list backwards, so the result is in reverse order of BasicTween::getTweensOf.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if ((*it)->timeline == this || (nested && _contains(**it))) result.push_back(*it);
  }
  return result;
}

bool TweenTimeline::_contains(const Animation& tween) const {
  for (SimpleTimeline* tl = tween.timeline; tl; tl = tl->timeline) {
    if (tl == this) return true;
  }
  return false;
}

// The limit is inclusive: shifting by 2 from 3 turns starts 1, 3 and 5 into 1, 5 and 7. Children
// are not relinked here; totalDuration restores the order if needed.
TweenTimeline& TweenTimeline::shiftChildren(double amount, bool adjustLabels,
                                            double ignoreBeforeTime) {
  for (Animation* tween = _first.get(); tween; tween = tween->_next.get()) {
    if (tween->_startTime >= ignoreBeforeTime) tween->_startTime += amount;
  }
  if (adjustLabels) {
    for (auto& [name, time] : _labels) {
      if (time >= ignoreBeforeTime) time += amount;
    }
  }
  _uncache(true);
  return *this;
}

TweenTimeline& TweenTimeline::clear(bool labels) {
  // A snapshot with references, because disabling a child may unlink it during the loop.
  auto children = getChildren(false, true, true);
  _time = _totalTime = 0;
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->_enabled(false, false);
  if (labels) _labels.clear();
  _uncache(true);
  return *this;
}

Animation& TweenTimeline::invalidate() {
  for (Ref<Animation> tween = _first; tween; tween = tween->_next) tween->invalidate();
  return *this;
}

bool TweenTimeline::_enabled(bool enabled, bool ignoreTimeline) {
  // True only when the state really changes: enabling a disabled timeline or disabling an enabled
  // one. It must be tested before the base call below.
  if (enabled == _gc) {
    // Children are told to ignore their timeline, so they keep their place and the walk along
    // _next stays valid.
    for (Ref<Animation> tween = _first; tween; tween = tween->_next) tween->_enabled(enabled, true);
  }
  return Animation::_enabled(enabled, ignoreTimeline);
}

// Without properties or target the timeline itself is disabled. A target limits the kill to its
// tweens at any depth, and properties alone reach every nested tween.
bool TweenTimeline::_kill(DynamicObject* killVars, runtime::Object* target) {
  if (!killVars && !target) return _enabled(false, false);
  std::vector<Ref<Animation>> tweens;
  if (target) {
    for (auto& tween : getTweensOf(Value(target), true)) tweens.emplace_back(tween);
  } else {
    tweens = getChildren(true, true, false);
  }
  bool changed = false;
  for (auto it = tweens.rbegin(); it != tweens.rend(); ++it) {
    // Every tween gets the call; the result only tells whether at least one changed.
    if ((*it)->_kill(killVars, target)) changed = true;
  }
  return changed;
}

// ---- statics --------------------------------------------------------------------------------

Ref<TweenTimeline> TweenTimeline::exportRoot(Vars vars, bool omitDelayedCalls) {
  if (!vars) vars = make<DynamicObject>();
  if (!vars->has("smoothChildTiming")) vars->set("smoothChildTiming", true);
  auto tl = make<TweenTimeline>(vars);
  Ref<SimpleTimeline> root(tl->_timeline);
  // Construction placed the new timeline on the root, so it is taken off first; otherwise the loop
  // below would insert it into itself.
  root->_remove(*tl, true);
  tl->_startTime = 0;
  // With start 0 and the root's own time, moved children keep their start times and find the
  // playhead where it was.
  tl->_rawPrevTime = tl->_time = tl->_totalTime = root->_time;
  Ref<Animation> tween = root->_first;
  while (tween) {
    Ref<Animation> next = tween->_next;
    auto* call = dynamic_cast<BasicTween*>(tween.get());
    bool delayedCall = call && call->target().looseEquals(call->vars->get("onComplete"));
    // Omitted delayed calls stay on the root and run on unaffected. The delay is taken off because
    // insert expects the position before it.
    if (!omitDelayedCalls || !delayedCall) tl->insert(tween, tween->_startTime - tween->_delay);
    tween = std::move(next);
  }
  root->insert(tl, 0.0);
  return tl;
}

// Unwraps an object flagged _isGSVars to the settings it holds. Other vars come back as the same
// object, not a copy, and null stays null for the callers to check.
TweenTimeline::Vars TweenTimeline::_prepVars(const Vars& vars) {
  if (vars && truthy(vars->get("_isGSVars"))) return vars->get("vars").asRef<DynamicObject>();
  return vars;
}

RUNTIME_DEFINE_CLASS(TweenTimeline, "tween::TweenTimeline", c.base<SimpleTimeline>())

}  // namespace tween
