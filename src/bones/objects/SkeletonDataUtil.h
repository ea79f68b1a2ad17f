#pragma once

#include "bones/objects/AnimationData.h"
#include "bones/objects/ArmatureData.h"
#include "bones/objects/BoneTransform.h"
#include "bones/objects/TransformFrame.h"
#include "bones/objects/TransformTimeline.h"

namespace bones::objects {

// Turns skeleton data read in armature space into the form the runtime plays: bind poses
// relative to the parent bone, a timeline for every bone in every clip, and key frames relative
// to the parent's animated pose, the bind pose and the timeline's first frame.
class SkeletonDataUtil {
 public:
  static void transformArmatureData(ArmatureData& armatureData);
  static void transformArmatureDataAnimations(ArmatureData& armatureData);
  // Enters the shared empty timeline for every bone the clip does not animate.
  static void addHideTimeline(AnimationData& animationData, const ArmatureData& armatureData);
  static void transformAnimationData(AnimationData& animationData,
                                     const ArmatureData& armatureData);
  // The armature-space transform at `position` seconds; `result` is untouched when no frame
  // covers that time.
  static void getTimelineTransform(const TransformTimeline& timeline, double position,
                                   BoneTransform& result);

 private:
  static void transformFrame(TransformFrame& frame, const BoneData& bone,
                             const TransformTimeline* parentTimeline, const BoneData* parentBone);
  static void subtractOrigin(BoneTransform& transform, const BoneTransform& origin);
  static void resolveRotation(TransformFrame& frame, const TransformFrame& prev);
};

}  // namespace bones::objects
