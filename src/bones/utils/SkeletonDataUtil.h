#pragma once

#include "bones/objects/AnimationData.h"
#include "bones/objects/ArmatureData.h"
#include "bones/objects/BoneTransform.h"
#include "bones/objects/TransformFrame.h"
#include "bones/objects/TransformTimeline.h"

namespace bones::utils {

// Turns skeleton data read in armature space into the form the runtime plays: bind poses
// relative to the parent bone, a timeline for every bone in every clip, and key frames relative
// to the parent's animated pose, the bind pose and the timeline's first frame.
class SkeletonDataUtil {
 public:
  static void transformArmatureData(objects::ArmatureData& armatureData);
  static void transformArmatureDataAnimations(objects::ArmatureData& armatureData);
  // Enters the shared empty timeline for every bone the clip does not animate.
  static void addHideTimeline(objects::AnimationData& animationData,
                              const objects::ArmatureData& armatureData);
  static void transformAnimationData(objects::AnimationData& animationData,
                                     const objects::ArmatureData& armatureData);
  // The armature-space transform at `position` seconds; `result` is untouched when no frame
  // covers that time.
  static void getTimelineTransform(const objects::TransformTimeline& timeline, double position,
                                   objects::BoneTransform& result);

 private:
  static void transformFrame(objects::TransformFrame& frame, const objects::BoneData& bone,
                             const objects::TransformTimeline* parentTimeline,
                             const objects::BoneData* parentBone);
  static void subtractOrigin(objects::BoneTransform& transform,
                             const objects::BoneTransform& origin);
  static void resolveRotation(objects::TransformFrame& frame, const objects::TransformFrame& prev);
};

}  // namespace bones::utils
