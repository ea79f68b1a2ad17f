#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bones/animation/TimelineState.h"
#include "bones/objects/AnimationData.h"
#include "bones/utils/ObjectPool.h"
#include "bones/utils/OrderedDictionary.h"

namespace bones {
class Armature;
}

namespace bones::animation {

// One run of one clip on one armature: its clock, passes, fade weights, the timeline states of
// the bones it drives and the animation events of the run. Pooled and reused.
class AnimationState : public runtime::Object {
 public:
  // bones_internal: the pool shared by all armatures.
  static runtime::Ref<AnimationState> borrowObject();
  // Clears the state and keeps it once.
  static void returnObject(const runtime::Ref<AnimationState>& animationState);
  static void clearPool();
  static size_t poolSize();

  const std::string& name() const { return _name; }
  const runtime::Ref<objects::AnimationData>& clip() const { return _clip; }
  int32_t loopCount() const { return _loopCount; }
  int32_t loop() const { return _loop; }
  uint32_t layer() const { return _layer; }
  bool isPlaying() const { return _isPlaying && !_isComplete; }
  bool isComplete() const { return _isComplete; }
  double fadeInTime() const { return _fadeInTime; }
  double totalTime() const { return _totalTime; }
  double currentTime() const { return _currentTime; }
  // Negative and NaN give 0.
  void setCurrentTime(double value);
  double timeScale() const { return _timeScale; }
  // Negative gives 0; NaN and infinity give 1.
  void setTimeScale(double value);
  bool displayControl() const { return _displayControl; }
  void setDisplayControl(bool value) { _displayControl = value; }

  // bones_internal: starts the run.
  void fadeIn(Armature* armature, const runtime::Ref<objects::AnimationData>& clip,
              double fadeInTime, double timeScale, int32_t loop, uint32_t layer,
              bool displayControl, bool pauseBeforeFadeInComplete);
  // Ignored while already fading out.
  void fadeOut(double fadeOutTime, bool pause = false);
  void play() { _isPlaying = true; }
  void stop() { _isPlaying = false; }
  // -1 without a mixing table, else the bone's type (0 when absent).
  int32_t getMixingTransform(const std::string& timelineName) const;
  // ArgumentError when the clip has no timeline of that name.
  void addMixingTransform(const std::string& timelineName, int32_t type = 2, bool recursive = true);
  // An empty name drops the table.
  void removeMixingTransform(const std::string& timelineName = "", bool recursive = true);
  // True when the fade-out ended in this call.
  bool advanceTime(double passedTime);

  bool enabled = false;
  bool tweenEnabled = false;
  bool blend = false;
  std::string group;
  double weight = std::numeric_limits<double>::quiet_NaN();
  utils::OrderedDictionary<runtime::Ref<TimelineState>> _timelineStates;  // bones_internal
  double _fadeWeight = std::numeric_limits<double>::quiet_NaN();          // bones_internal

 private:
  friend class utils::ObjectPool<AnimationState>;
  void clear();
  void queue(const char* type);
  void countPasses(double& progress, int32_t& pass, bool& completed);
  void walkClipFrames(double progress, int32_t pass);
  // False while the state still has weight.
  bool updateFadeWeight();
  // Calls `apply` with each bone name of the recursive or single walk below `timelineName`.
  template <class F>
  void forMixingBones(const std::string& timelineName, bool recursive, F apply);
  void updateTimelineStates();
  void addTimelineState(const std::string& timelineName);
  void removeTimelineState(const std::string& timelineName);

  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

  Armature* _armature = nullptr;
  objects::Frame* _currentFrame = nullptr;  // a frame of `_clip`
  std::unique_ptr<utils::OrderedDictionary<int32_t>> _mixingTransforms;
  int32_t _fadeState = 0;
  double _fadeInTime = NaN;
  double _fadeOutTime = NaN;
  double _fadeOutBeginTime = NaN;
  double _fadeOutWeight = NaN;
  bool _fadeIn = false;
  bool _fadeOut = false;
  bool _pauseBeforeFadeInComplete = false;
  std::string _name;
  runtime::Ref<objects::AnimationData> _clip;
  int32_t _loopCount = 0;
  int32_t _loop = 0;
  uint32_t _layer = 0;
  bool _isPlaying = false;
  bool _isComplete = false;
  double _totalTime = NaN;
  double _currentTime = NaN;
  double _timeScale = NaN;
  bool _displayControl = false;
};

}  // namespace bones::animation
