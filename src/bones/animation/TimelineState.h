#pragma once

#include <cstdint>
#include <limits>

#include "bones/objects/BoneTransform.h"
#include "bones/objects/TransformTimeline.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"

namespace bones {
class Bone;
}
namespace bones::objects {
class TransformFrame;
}

namespace bones::animation {

class AnimationState;

// Plays one bone's timeline inside one animation state: finds the key frame at the state's
// progress, reports the frames reached to the bone, and tweens the bone offset and colour.
class TimelineState : public runtime::Object {
 public:
  static constexpr double HALF_PI = 1.5707963267948966;
  static constexpr double DOUBLE_PI = 6.283185307179586;

  TimelineState();

  // bones_internal: the pool of idle states.
  static runtime::Ref<TimelineState> borrowObject();
  // Clears the state and keeps it once.
  static void returnObject(const runtime::Ref<TimelineState>& timeline);
  static void clearPool();
  static size_t poolSize();

  // The eased progress of `value` (0 to 1) for an easing strength that is neither 0 nor NaN:
  // above 1 a sine in-out curve of strength easing − 1, up to 1 a sine-out curve, below 0 a
  // sine-in curve of strength −easing.
  static double getEaseValue(double value, double easing);

  // bones_internal
  void fadeIn(Bone* bone, AnimationState* animationState,
              const runtime::Ref<objects::TransformTimeline>& timeline);
  // Brings the skews into [-pi, pi].
  void fadeOut();
  void update(double progress);
  void clear();

  // The bone offset this timeline contributes; scales are offsets.
  const runtime::Ref<objects::BoneTransform> transform = runtime::make<objects::BoneTransform>();
  const runtime::Ref<platform::geom::Point> pivot = runtime::make<platform::geom::Point>();
  bool tweenActive = false;

 private:
  void updateSingleFrame();
  void updateFrames(double progress);
  // Prepares the tween from the current frame to `next`; false when the timeline ended.
  void arriveAt(const objects::TransformFrame& next, int32_t pass);
  void prepareColorTween(const objects::TransformFrame& current,
                         const objects::TransformFrame& next);
  void applyFrame(const objects::TransformFrame& frame);
  void tween(double playedTime);
  objects::TransformFrame* frameAt(size_t index) const;

  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

  int32_t _updateState = 0;
  AnimationState* _animationState = nullptr;
  Bone* _bone = nullptr;
  runtime::Ref<objects::TransformTimeline> _timeline;
  objects::TransformFrame* _currentFrame = nullptr;  // a frame of `_timeline`
  size_t currentIndex_ = 0;
  double _currentFramePosition = NaN;
  double _currentFrameDuration = NaN;
  const runtime::Ref<objects::BoneTransform> _durationTransform =
      runtime::make<objects::BoneTransform>();
  const runtime::Ref<platform::geom::Point> _durationPivot = runtime::make<platform::geom::Point>();
  const runtime::Ref<platform::geom::ColorTransform> _durationColor =
      runtime::make<platform::geom::ColorTransform>();
  runtime::Ref<objects::BoneTransform> _originTransform;
  runtime::Ref<platform::geom::Point> _originPivot;
  double _tweenEasing = NaN;
  bool _tweenTransform = false;
  bool _tweenColor = false;
  double _totalTime = NaN;
};

}  // namespace bones::animation
