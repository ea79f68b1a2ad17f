/*
 * Turns the progress of an animation state into one bone's offset, pivot and colour. fadeIn binds
 * the bone and timeline and picks a mode in _updateState: 0 does nothing, -1 applies a lone key
 * frame once, 1 searches the key frames on every update. On reaching another key frame, arriveAt
 * stores the differences to the following one, and tween then adds a fraction of them on each
 * step. Offset and pivot are left in public members, while colour is pushed straight into the
 * bone. clear must run between two uses, as fadeIn leaves _currentFrame alone.
 */
#include "bones/animation/TimelineState.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "bones/Bone.h"
#include "bones/animation/AnimationState.h"
#include "bones/objects/TransformFrame.h"
#include "bones/objects/TransformUtil.h"
#include "bones/utils/ObjectPool.h"
#include "runtime/core/Conversions.h"

namespace bones::animation {

using objects::BoneTransform;
using objects::TransformFrame;
using platform::geom::ColorTransform;
using platform::geom::Point;
using runtime::Ref;

namespace {

// Plays at most this close to a pass's end, so that the last key frame holds.
constexpr double kEndOfPass = 0.99999999;

void setTransform(BoneTransform& to, double x, double y, double skewX, double skewY, double scaleX,
                  double scaleY) {
  to.x = x;
  to.y = y;
  to.skewX = skewX;
  to.skewY = skewY;
  to.scaleX = scaleX;
  to.scaleY = scaleY;
}

// to = from + delta·r, plus the origin when blending.
void blendTransform(BoneTransform& to, const BoneTransform& from, const BoneTransform& delta,
                    double r, const BoneTransform* origin) {
  setTransform(to, from.x + delta.x * r, from.y + delta.y * r, from.skewX + delta.skewX * r,
               from.skewY + delta.skewY * r, from.scaleX + delta.scaleX * r,
               from.scaleY + delta.scaleY * r);
  if (!origin) return;
  to.x += origin->x;
  to.y += origin->y;
  to.skewX += origin->skewX;
  to.skewY += origin->skewY;
  to.scaleX += origin->scaleX;
  to.scaleY += origin->scaleY;
}

void blendPoint(Point& to, const Point& from, const Point& delta, double r, const Point* origin) {
  to.x = from.x + delta.x * r + (origin ? origin->x : 0);
  to.y = from.y + delta.y * r + (origin ? origin->y : 0);
}

// All six fields 0: no offset at all, scales included.
const BoneTransform& zeroTransform() {
  static const Ref<BoneTransform> zero = [] {
    auto t = runtime::make<BoneTransform>();
    t->scaleX = t->scaleY = 0;
    return t;
  }();
  return *zero;
}

}  // namespace

TimelineState::TimelineState() = default;

using Pool = utils::ObjectPool<TimelineState>;

Ref<TimelineState> TimelineState::borrowObject() {
  return Pool::borrow();
}

void TimelineState::returnObject(const Ref<TimelineState>& timeline) {
  Pool::giveBack(timeline);
}

void TimelineState::clearPool() {
  Pool::clear();
}

size_t TimelineState::poolSize() {
  return Pool::size();
}

double TimelineState::getEaseValue(double value, double easing) {
  return objects::TransformUtil::getEaseValue(value, easing);
}

void TimelineState::fadeIn(Bone* bone, AnimationState* animationState,
                           const Ref<objects::TransformTimeline>& timeline) {
  _bone = bone;
  _animationState = animationState;
  _timeline = timeline;
  _originTransform = timeline->originTransform;
  _originPivot = timeline->originPivot;
  _tweenTransform = false;
  _tweenColor = false;
  _totalTime = animationState->totalTime();
  transform->copy(zeroTransform());
  _durationTransform->copy(zeroTransform());
  pivot->x = pivot->y = 0;
  _durationPivot->x = _durationPivot->y = 0;
  const size_t frames = timeline->frameList().size();
  if (frames == 0) {
    _bone->arriveAtFrame(nullptr, this, animationState, false);
    _updateState = 0;
  } else {
    _updateState = frames == 1 ? -1 : 1;
  }
}

void TimelineState::fadeOut() {
  transform->skewX = objects::TransformUtil::formatRadian(transform->skewX);
  transform->skewY = objects::TransformUtil::formatRadian(transform->skewY);
}

void TimelineState::update(double progress) {
  if (_updateState == -1)
    updateSingleFrame();
  else if (_updateState == 1)
    updateFrames(progress);
}

// The null _currentFrame makes the next run search from the first key frame; the tween flags and
// offsets are reset by fadeIn instead.
void TimelineState::clear() {
  _updateState = 0;
  _bone = nullptr;
  _animationState = nullptr;
  _timeline = nullptr;
  _currentFrame = nullptr;
  _originTransform = nullptr;
  _originPivot = nullptr;
}

// The cast is unchecked: the timeline's list must hold TransformFrames, and the index must lie
// within it.
TransformFrame* TimelineState::frameAt(size_t index) const {
  return static_cast<TransformFrame*>(_timeline->frameList()[index].get());
}

// A frame without a colour puts the bone back to the identity, offsets 0 and multipliers 1, but
// only if the bone's colour had been changed.
void TimelineState::applyFrame(const TransformFrame& frame) {
  if (const ColorTransform* c = frame.color.get())
    _bone->updateColor(c->alphaOffset, c->redOffset, c->greenOffset, c->blueOffset,
                       c->alphaMultiplier, c->redMultiplier, c->greenMultiplier, c->blueMultiplier,
                       true);
  else if (_bone->_isColorChanged)
    _bone->updateColor(0, 0, 0, 0, 1, 1, 1, 1, false);
}

// Runs once, as it first resets _updateState. The offset is the timeline's origin alone, or zero
// without blending; the key frame's own transform is not added.
void TimelineState::updateSingleFrame() {
  _updateState = 0;
  if (_animationState->blend) {
    transform->copy(*_originTransform);
    pivot->x = _originPivot->x;
    pivot->y = _originPivot->y;
  } else {
    transform->copy(zeroTransform());
    pivot->x = pivot->y = 0;
  }
  currentIndex_ = 0;
  _currentFrame = frameAt(0);
  tweenActive = _currentFrame->displayIndex >= 0;
  applyFrame(*_currentFrame);
  _bone->arriveAtFrame(_currentFrame, this, _animationState, false);
}

// The search walks forward only, wrapping to the first frame, so every key frame between the
// old and the new position is reported once; it is bounded to one lap for frames with gaps.
void TimelineState::updateFrames(double progress) {
  const size_t count = _timeline->frameList().size();
  // Maps clip progress to timeline progress: with scale 0.5 and offset 0, progress 0.75 becomes
  // 1.5, which is pass 1 at half the total time. A scale of 0 pins the timeline to its end.
  double p = _timeline->scale() == 0 ? 1 : progress / _timeline->scale();
  // With no offset, an exact 1 would count as pass 1 with played time 0 and so show the first key
  // frame.
  if (p == 1) p = kEndOfPass;
  p += _timeline->offset();
  const int32_t pass = runtime::toInt32(p);
  const double played = _totalTime * (p - pass);
  size_t steps = 0;
  // A null frame forces one round, which picks index 0. A time exactly on a frame's end stays in
  // that frame.
  while (steps <= count &&
         (!_currentFrame || played > _currentFramePosition + _currentFrameDuration ||
          played < _currentFramePosition)) {
    // The frame held before this call was reported when it was reached, hence nothing on the first
    // round.
    if (steps > 0) _bone->arriveAtFrame(_currentFrame, this, _animationState, true);
    currentIndex_ = _currentFrame ? (currentIndex_ + 1) % count : 0;
    _currentFrame = frameAt(currentIndex_);
    _currentFramePosition = _currentFrame->position;
    _currentFrameDuration = _currentFrame->duration;
    ++steps;
  }
  // Differences are prepared only on a change of key frame; a step inside the same frame goes
  // straight to tween.
  if (steps > 0) arriveAt(*frameAt((currentIndex_ + 1) % count), pass);
  tween(played);
}

// A NaN easing stands for no tween: the frame's values are then written once and held. Whatever
// does tween is left to tween(), which follows in the same update.
void TimelineState::arriveAt(const TransformFrame& next, int32_t pass) {
  const TransformFrame& current = *_currentFrame;
  const AnimationState& state = *_animationState;
  const bool nextIsFirst = &next == frameAt(0);
  tweenActive = current.displayIndex >= 0;
  double easing;
  // Ends the timeline on the last key frame of the last pass. The sum undoes the mapping of
  // updateFrames to get the clip progress at the frame's end: with scale 0.5, offset 0 and a frame
  // ending at the total time, pass 0 gives 0.5 and goes on, while pass 1 gives 1 and stops.
  if (nextIsFirst && state.loop() != 0 && state.loopCount() >= std::abs(state.loop()) - 1 &&
      ((current.position + current.duration) / _totalTime + pass - _timeline->offset()) *
              _timeline->scale() >
          kEndOfPass) {
    _updateState = 0;
    easing = NaN;
  } else if (current.displayIndex < 0 || next.displayIndex < 0 || !state.tweenEnabled) {
    easing = NaN;
  } else {
    // An easing set on the clip overrides the one of the key frame.
    easing =
        std::isnan(state.clip()->tweenEasing) ? current.tweenEasing : state.clip()->tweenEasing;
  }
  _tweenEasing = easing;
  if (std::isnan(easing)) {
    _tweenTransform = false;
    _tweenColor = false;
  } else {
    const BoneTransform& c = *current.transform;
    const BoneTransform& n = *next.transform;
    setTransform(*_durationTransform, n.x - c.x, n.y - c.y, n.skewX - c.skewX, n.skewY - c.skewY,
                 n.scaleX - c.scaleX, n.scaleY - c.scaleY);
    // Back to the first frame the shorter way round.
    if (nextIsFirst) {
      // From skew 3 to -3 the difference is -6, which becomes about 0.283. Between other frames it
      // is left as it is, so longer turns are kept.
      _durationTransform->skewX = objects::TransformUtil::formatRadian(_durationTransform->skewX);
      _durationTransform->skewY = objects::TransformUtil::formatRadian(_durationTransform->skewY);
    }
    _durationPivot->x = next.pivot->x - current.pivot->x;
    _durationPivot->y = next.pivot->y - current.pivot->y;
    const BoneTransform& d = *_durationTransform;
    _tweenTransform = d.x != 0 || d.y != 0 || d.skewX != 0 || d.skewY != 0 || d.scaleX != 0 ||
                      d.scaleY != 0 || _durationPivot->x != 0 || _durationPivot->y != 0;
    prepareColorTween(current, next);
  }
  const bool blend = state.blend;
  // tween() skips a pose that does not change, so it is set here; the zero delta leaves the
  // frame's values plus the origin.
  if (!_tweenTransform) {
    blendTransform(*transform, *current.transform, zeroTransform(), 0,
                   blend ? _originTransform.get() : nullptr);
    blendPoint(*pivot, *current.pivot, Point(), 0, blend ? _originPivot.get() : nullptr);
  }
  if (!_tweenColor) applyFrame(current);
  _bone->arriveAtFrame(_currentFrame, this, _animationState, false);
}

void TimelineState::prepareColorTween(const TransformFrame& current, const TransformFrame& next) {
  const ColorTransform identity;
  const ColorTransform* c = current.color.get();
  const ColorTransform* n = next.color.get();
  _tweenColor = c || n;
  if (!_tweenColor) return;
  // A missing colour is the identity, so the tween fades to or from it.
  if (!c) c = &identity;
  if (!n) n = &identity;
  ColorTransform& d = *_durationColor;
  d.alphaOffset = n->alphaOffset - c->alphaOffset;
  d.redOffset = n->redOffset - c->redOffset;
  d.greenOffset = n->greenOffset - c->greenOffset;
  d.blueOffset = n->blueOffset - c->blueOffset;
  d.alphaMultiplier = n->alphaMultiplier - c->alphaMultiplier;
  d.redMultiplier = n->redMultiplier - c->redMultiplier;
  d.greenMultiplier = n->greenMultiplier - c->greenMultiplier;
  d.blueMultiplier = n->blueMultiplier - c->blueMultiplier;
  // Only two given colours are compared. If one is missing, the tween stays on even when the other
  // equals the identity.
  if (current.color && next.color)
    _tweenColor = d.alphaOffset != 0 || d.redOffset != 0 || d.greenOffset != 0 ||
                  d.blueOffset != 0 || d.alphaMultiplier != 0 || d.redMultiplier != 0 ||
                  d.greenMultiplier != 0 || d.blueMultiplier != 0;
}

// Starts from the key frame's values each time, not from the last pose, so rounding errors do not
// build up over the steps. With linear easing, x 10 and a difference of 20 give 20 halfway through
// the frame.
void TimelineState::tween(double playedTime) {
  if (!_tweenTransform && !_tweenColor) return;
  // A key frame of no length shows its own values.
  double r =
      _currentFrameDuration > 0 ? (playedTime - _currentFramePosition) / _currentFrameDuration : 0;
  // An easing of 0 is linear. NaN would also pass this test, but it leaves both tween flags false
  // and so has returned above.
  if (_tweenEasing != 0) r = getEaseValue(r, _tweenEasing);
  const TransformFrame& current = *_currentFrame;
  const bool blend = _animationState->blend;
  if (_tweenTransform) {
    blendTransform(*transform, *current.transform, *_durationTransform, r,
                   blend ? _originTransform.get() : nullptr);
    blendPoint(*pivot, *current.pivot, *_durationPivot, r, blend ? _originPivot.get() : nullptr);
  }
  if (!_tweenColor) return;
  const ColorTransform identity;
  const ColorTransform& c = current.color ? *current.color : identity;
  const ColorTransform& d = *_durationColor;
  _bone->updateColor(
      c.alphaOffset + d.alphaOffset * r, c.redOffset + d.redOffset * r,
      c.greenOffset + d.greenOffset * r, c.blueOffset + d.blueOffset * r,
      c.alphaMultiplier + d.alphaMultiplier * r, c.redMultiplier + d.redMultiplier * r,
      c.greenMultiplier + d.greenMultiplier * r, c.blueMultiplier + d.blueMultiplier * r, true);
}

}  // namespace bones::animation
