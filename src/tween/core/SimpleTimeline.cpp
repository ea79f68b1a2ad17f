#include "tween/core/SimpleTimeline.h"

#include "runtime/core/Error.h"
#include "runtime/core/ScratchVector.h"

namespace tween::core {

using runtime::DynamicObject;
using runtime::Ref;
using runtime::Value;

SimpleTimeline::SimpleTimeline(Ref<DynamicObject> vars) : Animation(0, std::move(vars)) {}

SimpleTimeline::~SimpleTimeline() {
  // Iteratively, so that a long list does not unwind recursively; survivors forget this parent.
  while (_first) {
    Ref<Animation> child = std::move(_first);
    _first = std::move(child->_next);
    child->_prev = nullptr;
    child->timeline = child->_timeline = nullptr;
  }
}

SimpleTimeline& SimpleTimeline::insert(const Value& value, const Value& time) {
  Ref<Animation> tween = runtime::fromValue<Ref<Animation>>(value);
  if (!tween) runtime::throwNullReference();
  tween->_startTime = (truthy(time) ? time.toNumber() : 0) + tween->_delay;
  if (tween->_paused && tween->_timeline != this) {
    tween->_pauseTime = tween->_startTime + (rawTime() - tween->_startTime) / tween->_timeScale;
  }
  if (tween->timeline) tween->timeline->_remove(*tween, true);
  tween->timeline = tween->_timeline = this;
  tween->heldParent_.reset();
  if (tween->_gc) tween->_enabled(true, true);

  Animation* prev = _last;
  if (_sortChildren) {
    while (prev && prev->_startTime > tween->_startTime) prev = prev->_prev;
  }
  Ref<Animation>& slot = prev ? prev->_next : _first;
  tween->_next = std::move(slot);
  if (tween->_next)
    tween->_next->_prev = tween.get();
  else
    _last = tween.get();
  tween->_prev = prev;
  slot = tween;
  linksChanged();
  if (_timeline) _uncache(true);
  return *this;
}

SimpleTimeline& SimpleTimeline::_remove(Animation& tween, bool skipDisable) {
  if (tween.timeline != this) return *this;
  Ref<Animation> hold(&tween);
  if (walking_) removed_.push_back(hold);
  if (!skipDisable) tween._enabled(false, true);
  tween.timeline = nullptr;
  tween.heldParent_ = Ref<SimpleTimeline>(this);
  Ref<Animation> next = std::move(tween._next);
  Animation* prev = tween._prev;
  tween._prev = nullptr;
  if (next)
    next->_prev = prev;
  else
    _last = prev;
  (prev ? prev->_next : _first) = std::move(next);
  linksChanged();
  if (_timeline) _uncache(true);
  return *this;
}

void SimpleTimeline::render(double time, bool suppressEvents, bool) {
  _totalTime = _time = _rawPrevTime = time;
  // Each step reads the child's successor first, as a render may unlink either; children taken
  // out while the walk runs stay alive until it ends, so it holds neither (thousands of tweens
  // are walked every frame).
  struct Walk {
    SimpleTimeline& timeline;
    ~Walk() {
      if (--timeline.walking_ == 0 && !timeline.removed_.empty()) timeline.releaseRemoved();
    }
  } walk{*this};
  // Only the outermost walk uses the look-ahead list, so that it stays in place under it. When
  // the list of children has not changed since the order was recorded, the walk prefetches from
  // it (children taken out meanwhile stay alive until the walk ends, so every entry may be);
  // otherwise it records the order it takes, which a change during the walk makes stale again.
  Animation* const* ahead = nullptr;
  Animation* const* aheadEnd = nullptr;
  bool recording = false;
  if (walking_++ == 0) {
    recording = aheadStale_;
    if (recording) {
      ahead_.clear();
      aheadStale_ = false;
    } else if (ahead_.size() > kLookAhead) {
      ahead = ahead_.data() + kLookAhead;
      aheadEnd = ahead_.data() + ahead_.size();
    }
  }
  for (Animation* tween = _first.get(); tween;) {
    Animation* next = tween->_next.get();
    if (ahead < aheadEnd)
      (*ahead++)->prefetchFrameState();
    else if (recording)
      ahead_.push_back(tween);
    if (tween->_active || (time >= tween->_startTime && !tween->_paused)) {
      renderChild(*tween, time, suppressEvents);
    }
    tween = next;
  }
}

void SimpleTimeline::renderReversed(Animation& child, double time, bool suppressEvents) {
  const double own = (time - child._startTime) * child._timeScale;
  const double end = child._dirty ? child.totalDuration() : child._totalDuration;
  child.render(end - own, suppressEvents, false);
}

void SimpleTimeline::releaseRemoved() {
  // Released after the list is emptied: a release may take more children out. The lists trade
  // places with a spare, so that neither allocates once warm.
  runtime::ScratchVector<Ref<Animation>> removed;
  removed->swap(removed_);
}

RUNTIME_DEFINE_CLASS(SimpleTimeline, "tween.core::SimpleTimeline", c.base<Animation>())

}  // namespace tween::core
