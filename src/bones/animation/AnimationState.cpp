/*
 * Steps a clip's run on an armature. advanceTime moves the clock, turns it into progress and a
 * pass number, hands the progress to the timeline states, walks the clip's own frames and finally
 * recomputes the fade weight. fadeIn has to come first, because it sets the armature, clip and
 * times that the stepping reads. Events are appended to the armature's _eventList rather than
 * dispatched here. The mixing table decides which bones get a timeline state; without a table, it
 * is every clip timeline whose bone exists.
 */
#include "bones/animation/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "bones/Armature.h"
#include "bones/animation/TimelineState.h"
#include "bones/events/AnimationEvent.h"
#include "bones/utils/ObjectPool.h"
#include "runtime/core/Conversions.h"

namespace bones::animation {

using events::AnimationEvent;
using runtime::Ref;

using Pool = utils::ObjectPool<AnimationState>;

Ref<AnimationState> AnimationState::borrowObject() {
  return Pool::borrow();
}

void AnimationState::returnObject(const Ref<AnimationState>& animationState) {
  Pool::giveBack(animationState);
}

void AnimationState::clearPool() {
  Pool::clear();
  TimelineState::clearPool();
}

size_t AnimationState::poolSize() {
  return Pool::size();
}

void AnimationState::setCurrentTime(double value) {
  _currentTime = value < 0 || std::isnan(value) ? 0 : value;
}

// Negative infinity gives 0, because the sign is tested first. Fade times already scaled are not
// recomputed, so a change during a fade alters its real length.
void AnimationState::setTimeScale(double value) {
  if (value < 0)
    _timeScale = 0;
  else if (std::isnan(value) || std::isinf(value))
    _timeScale = 1;
  else
    _timeScale = value;
}

void AnimationState::fadeIn(Armature* armature, const Ref<objects::AnimationData>& clip,
                            double fadeInTime, double timeScale, int32_t loop, uint32_t layer,
                            bool displayControl, bool pauseBeforeFadeInComplete) {
  _armature = armature;
  _clip = clip;
  _name = clip->name;
  _layer = layer;
  _totalTime = clip->duration();
  // A clip of less than two frames, or one played in no time, starts at its end.
  if (std::floor(clip->duration() * clip->frameRate + 0.5) < 2 || std::isinf(timeScale)) {
    _timeScale = 1;
    _currentTime = _totalTime;
    // The first step then computes progress 1, which completes a single pass at once. A negative
    // loop keeps its sign, because that asks for a fade-out on completion.
    _loop = loop >= 0 ? 1 : -1;
  } else {
    _timeScale = timeScale;
    _currentTime = 0;
    _loop = loop;
  }
  _pauseBeforeFadeInComplete = pauseBeforeFadeInComplete;
  // Fades are timed on the scaled clock: 0.5 s at time scale 2 is stored as 1 and still takes 0.5
  // s of real time.
  _fadeInTime = fadeInTime * _timeScale;
  // No pass has this number, so countPasses sees a change on its first call and queues START.
  _loopCount = -1;
  _fadeState = 1;
  _fadeOutBeginTime = 0;
  _fadeOutWeight = NaN;
  _fadeWeight = 0;
  _displayControl = displayControl;
  _isPlaying = true;
  _isComplete = false;
  _fadeIn = true;
  _fadeOut = false;
  weight = 1;
  blend = true;
  enabled = true;
  updateTimelineStates();
}

void AnimationState::fadeOut(double fadeOutTime, bool pause) {
  if (!std::isnan(_fadeOutWeight)) return;
  _fadeState = -1;
  _fadeOutWeight = _fadeWeight;
  _fadeOutTime = fadeOutTime * _timeScale;
  _fadeOutBeginTime = _currentTime;
  _isPlaying = !pause;
  _fadeOut = true;
  _displayControl = false;
  for (const auto& [name, timelineState] : _timelineStates.entries()) timelineState->fadeOut();
  enabled = true;
}

void AnimationState::queue(const char* type) {
  if (!_armature->hasEventListener(type)) return;
  auto event = runtime::make<AnimationEvent>(type);
  event->animationState = Ref<AnimationState>(this);
  _armature->_eventList.push_back(event);
}

bool AnimationState::advanceTime(double passedTime) {
  if (!enabled) return false;
  if (_fadeIn) {
    _fadeIn = false;
    queue(AnimationEvent::FADE_IN);
  }
  if (_fadeOut) {
    _fadeOut = false;
    queue(AnimationEvent::FADE_OUT);
  }
  // The clock runs even while playback is stopped, because both fades are measured on it.
  _currentTime += passedTime * _timeScale;
  bool completed = false;
  if (_isPlaying && !_isComplete) {
    double progress = 0;
    int32_t pass = 0;
    // Shows the pose at progress 0 once, then holds it until updateFadeWeight resumes playback.
    if (_pauseBeforeFadeInComplete) {
      _pauseBeforeFadeInComplete = false;
      _isPlaying = false;
    } else {
      // Has to run before the timelines update, since they read loopCount().
      countPasses(progress, pass, completed);
    }
    for (const auto& [name, timelineState] : _timelineStates.entries())
      timelineState->update(progress);
    if (_armature && !_clip->frameList().empty()) walkClipFrames(progress, pass);
  }
  if (updateFadeWeight()) return true;
  if (completed) {
    _isComplete = true;
    // fadeOut multiplies by the time scale, so the stored fade-in time is divided by it first.
    if (_loop < 0) fadeOut(_fadeInTime / _timeScale, true);
  }
  return false;
}

// Splits the clock into passes: 2.5 s of a 1 s clip gives progress 2.5 and pass 2. Completion
// events are queued only when the pass number changes, so a step that jumps over several passes
// queues one.
void AnimationState::countPasses(double& progress, int32_t& pass, bool& completed) {
  progress = _currentTime / _totalTime;
  pass = runtime::toInt32(progress);
  if (pass == _loopCount) return;
  if (_loopCount == -1) queue(AnimationEvent::START);
  _loopCount = pass;
  if (pass == 0) return;
  // Squares make the sign of the loop count irrelevant: for -3 the limit is 8, which pass 2 (4)
  // misses and pass 3 (9) meets. Doubles keep the products from overflowing.
  if (_loop != 0 && static_cast<double>(pass) * pass >= static_cast<double>(_loop) * _loop - 1) {
    completed = true;
    // Progress 1 with pass 0 puts the played time at the clip's end instead of the start of
    // another pass.
    progress = 1;
    pass = 0;
    queue(AnimationEvent::COMPLETE);
  } else {
    queue(AnimationEvent::LOOP_COMPLETE);
  }
}

// Frames passed over are reported before the one arrived at; the walk is bounded to one lap
// so that frames leaving gaps cannot hold it.
void AnimationState::walkClipFrames(double progress, int32_t pass) {
  const auto& frames = _clip->frameList();
  const double played = _totalTime * (progress - pass);
  size_t steps = 0;
  // With frames A 0-0.2, B 0.2-0.5 and C 0.5-1, going from A to 0.6 reports B as passed and C as
  // arrived at. A frame still holds at its exact end.
  while (steps <= frames.size() &&
         (!_currentFrame || played > _currentFrame->position + _currentFrame->duration ||
          played < _currentFrame->position)) {
    if (steps > 0) _armature->arriveAtFrame(_currentFrame, nullptr, this, true);
    size_t next = 0;
    if (_currentFrame) {
      auto it = std::find_if(frames.begin(), frames.end(), [this](const Ref<objects::Frame>& f) {
        return f.get() == _currentFrame;
      });
      next = (static_cast<size_t>(it - frames.begin()) + 1) % frames.size();
    }
    _currentFrame = frames[next].get();
    ++steps;
  }
  if (steps > 0) _armature->arriveAtFrame(_currentFrame, nullptr, this, false);
}

bool AnimationState::updateFadeWeight() {
  if (_fadeState == 1) {
    _fadeWeight = _fadeInTime == 0 ? 1 : _currentTime / _fadeInTime;
    if (_fadeWeight < 1) return false;
    _fadeWeight = 1;
    _fadeState = 0;
    // A state held for its fade-in starts from its beginning plus the overshoot.
    if (!_isPlaying && _fadeInTime != 0) _currentTime -= _fadeInTime;
    _isPlaying = true;
    queue(AnimationEvent::FADE_IN_COMPLETE);
  } else if (_fadeState == -1) {
    _fadeWeight = _fadeOutTime == 0
                      ? 0
                      : (1 - (_currentTime - _fadeOutBeginTime) / _fadeOutTime) * _fadeOutWeight;
    if (_fadeWeight > 0) return false;
    _fadeWeight = 0;
    _fadeState = 0;
    queue(AnimationEvent::FADE_OUT_COMPLETE);
    return true;
  }
  return false;
}

int32_t AnimationState::getMixingTransform(const std::string& timelineName) const {
  return _mixingTransforms ? _mixingTransforms->get(timelineName) : -1;
}

template <class F>
void AnimationState::forMixingBones(const std::string& timelineName, bool recursive, F apply) {
  if (!recursive) {
    apply(timelineName);
    return;
  }
  // The backward walk applies nothing until the named bone is met, so a descendant is reached only
  // if it stands before that bone in the list.
  const Bone* current = nullptr;
  const auto& bones = _armature->bones();
  for (auto it = bones.rbegin(); it != bones.rend(); ++it) {
    const Bone* bone = it->get();
    if (bone->name == timelineName) current = bone;
    if (current && (bone == current || current->contains(bone))) apply(bone->name);
  }
}

void AnimationState::addMixingTransform(const std::string& timelineName, int32_t type,
                                        bool recursive) {
  // Checked before the table is created, so a failed call changes nothing.
  if (!_clip || !_clip->getTimeline(timelineName)) runtime::raise<runtime::ArgumentError>("");
  if (!_mixingTransforms) _mixingTransforms = std::make_unique<utils::OrderedDictionary<int32_t>>();
  forMixingBones(timelineName, recursive,
                 [this, type](const std::string& name) { _mixingTransforms->set(name, type); });
  updateTimelineStates();
}

void AnimationState::removeMixingTransform(const std::string& timelineName, bool recursive) {
  if (timelineName.empty()) {
    _mixingTransforms.reset();
  } else if (_mixingTransforms) {
    forMixingBones(timelineName, recursive,
                   [this](const std::string& name) { _mixingTransforms->remove(name); });
    // An empty table would drop every timeline state, whereas no table means all timelines play.
    if (_mixingTransforms->empty()) _mixingTransforms.reset();
  }
  updateTimelineStates();
}

void AnimationState::updateTimelineStates() {
  if (_mixingTransforms) {
    // Names are copied first, because removal changes the dictionary being walked.
    std::vector<std::string> dropped;
    for (const auto& [name, timelineState] : _timelineStates.entries())
      if (!_mixingTransforms->has(name)) dropped.push_back(name);
    for (const std::string& name : dropped) removeTimelineState(name);
    for (const auto& [name, type] : _mixingTransforms->entries())
      if (!_timelineStates.has(name)) addTimelineState(name);
    return;
  }
  for (const auto& [name, timeline] : _clip->timelines().entries())
    if (!_timelineStates.has(name)) addTimelineState(name);
}

// A bone without a timeline in the clip, reached by a recursive mixing walk, is not driven.
void AnimationState::addTimelineState(const std::string& timelineName) {
  Ref<Bone> bone = _armature->getBone(timelineName);
  Ref<objects::TransformTimeline> timeline = _clip->getTimeline(timelineName);
  if (!bone || !timeline) return;
  Ref<TimelineState> timelineState = TimelineState::borrowObject();
  timelineState->fadeIn(bone.get(), this, timeline);
  _timelineStates.set(timelineName, timelineState);
}

void AnimationState::removeTimelineState(const std::string& timelineName) {
  TimelineState::returnObject(_timelineStates.get(timelineName));
  _timelineStates.remove(timelineName);
}

void AnimationState::clear() {
  _armature = nullptr;
  // Points into the clip, so it goes together with it. Being null, it also makes the next run
  // start at the first frame.
  _currentFrame = nullptr;
  _clip = nullptr;
  _mixingTransforms.reset();
  enabled = false;
  for (const auto& [name, timelineState] : _timelineStates.entries())
    TimelineState::returnObject(timelineState);
  _timelineStates.clear();
}

}  // namespace bones::animation
