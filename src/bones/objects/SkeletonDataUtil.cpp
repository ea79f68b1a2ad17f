/*
 * Converts poses from armature space into relative ones. Bind poses come first, through
 * transformArmatureData; then addHideTimeline gives each bone a timeline, and
 * transformAnimationData rewrites the key frames using both. The global poses are only read here,
 * so results don't depend on the order in which bones are visited, and the pose step can be
 * repeated.
 */
#include "bones/objects/SkeletonDataUtil.h"

#include <cmath>
#include <unordered_map>

#include "bones/objects/TransformUtil.h"

namespace bones::objects {

using runtime::Ref;

// Computes each bone's pose relative to its parent from the two global poses, so a parent need not
// be handled before its children. Bones without a known parent keep the transform they have.
void SkeletonDataUtil::transformArmatureData(ArmatureData& armatureData) {
  const auto& bones = armatureData.boneDataList();
  const ArmatureData::BoneIndex& byName = armatureData.boneIndex();
  for (auto it = bones.rbegin(); it != bones.rend(); ++it) {
    BoneData& bone = **it;
    if (bone.parent.empty()) continue;
    auto found = byName.find(bone.parent);
    if (found == byName.end()) continue;
    const BoneData* parent = found->second;
    bone.transform->copy(*bone.global);
    TransformUtil::transformPointWithParent(*bone.transform, *parent->global);
  }
}

void SkeletonDataUtil::transformArmatureDataAnimations(ArmatureData& armatureData) {
  const auto& clips = armatureData.animationDataList();
  for (auto it = clips.rbegin(); it != clips.rend(); ++it)
    transformAnimationData(**it, armatureData);
}

// The same timeline object is entered for all unanimated bones, so nothing may add frames to it on
// behalf of one clip.
void SkeletonDataUtil::addHideTimeline(AnimationData& animationData,
                                       const ArmatureData& armatureData) {
  const auto& bones = armatureData.boneDataList();
  for (auto it = bones.rbegin(); it != bones.rend(); ++it)
    if (!animationData.getTimeline((*it)->name))
      animationData.addTimeline(TransformTimeline::HIDE_TIMELINE(), (*it)->name);
}

// Samples the global poses of the key frames, not their relative transforms, so it gives the same
// answer before and after transformAnimationData.
void SkeletonDataUtil::getTimelineTransform(const TransformTimeline& timeline, double position,
                                            BoneTransform& result) {
  const auto& frames = timeline.frameList();
  for (size_t i = frames.size(); i-- > 0;) {
    auto& frame = static_cast<TransformFrame&>(*frames[i]);
    // The end is exclusive: a frame at 0.5 lasting 0.25 covers 0.5 up to but not including 0.75. A
    // frame of zero length covers nothing, so the division below never sees a zero duration.
    if (!(frame.position <= position && position < frame.position + frame.duration)) continue;
    // The pose is taken unblended when there is no next frame, when the frame has no tween, or
    // exactly on the key.
    if (i + 1 == frames.size() || std::isnan(frame.tweenEasing) || position == frame.position) {
      result.copy(*frame.global);
      return;
    }
    // Progress runs from 0 towards 1: at 0.6 in a frame that starts at 0.5 and lasts 0.25 it is
    // 0.4, so x going from 10 to 30 gives 18 with linear easing.
    double p = (position - frame.position) / frame.duration;
    if (frame.tweenEasing != 0) p = TransformUtil::getEaseValue(p, frame.tweenEasing);
    const BoneTransform& from = *frame.global;
    const BoneTransform& to = *static_cast<TransformFrame&>(*frames[i + 1]).global;
    result.x = from.x + (to.x - from.x) * p;
    result.y = from.y + (to.y - from.y) * p;
    result.scaleX = from.scaleX + (to.scaleX - from.scaleX) * p;
    result.scaleY = from.scaleY + (to.scaleY - from.scaleY) * p;
    result.skewX = TransformUtil::formatRadian(from.skewX + (to.skewX - from.skewX) * p);
    result.skewY = TransformUtil::formatRadian(from.skewY + (to.skewY - from.skewY) * p);
    return;
  }
}

// Rewrites the key frames of each bone that has a timeline in the clip. Each frame is made
// relative to the parent and bind pose, then to the timeline's first frame, and its rotation is
// then unwound against the frame before it.
void SkeletonDataUtil::transformAnimationData(AnimationData& animationData,
                                              const ArmatureData& armatureData) {
  // The first slot of the default skin on each bone.
  std::unordered_map<std::string, const SlotData*> slotOn;
  if (!armatureData.skinDataList().empty())
    for (const Ref<SlotData>& s : armatureData.getSkinData("")->slotDataList())
      slotOn.emplace(s->parent, s.get());
  // emplace above keeps the first entry for a bone, so later slots on the same bone do not affect
  // the draw order.
  const ArmatureData::BoneIndex& byName = armatureData.boneIndex();
  const auto& bones = armatureData.boneDataList();
  for (auto it = bones.rbegin(); it != bones.rend(); ++it) {
    const BoneData& bone = **it;
    Ref<TransformTimeline> timeline = animationData.getTimeline(bone.name);
    if (!timeline) continue;
    auto onBone = slotOn.find(bone.name);
    const SlotData* slot = onBone == slotOn.end() ? nullptr : onBone->second;
    Ref<TransformTimeline> parentTimeline;
    const BoneData* parentBone = nullptr;
    if (!bone.parent.empty()) {
      parentTimeline = animationData.getTimeline(bone.parent);
      auto found = byName.find(bone.parent);
      if (found != byName.end()) parentBone = found->second;
    }
    const auto& frames = timeline->frameList();
    for (size_t i = 0; i < frames.size(); ++i) {
      auto& frame = static_cast<TransformFrame&>(*frames[i]);
      transformFrame(frame, bone, parentTimeline.get(), parentBone);
      // Draw order becomes an offset from the slot's own: 5 on a slot at 3 gives 2, and NaN stays
      // NaN. This edits the value in place, so the transformed flag keeps a repeated run from
      // subtracting twice.
      if (!timeline->transformed && slot) frame.zOrder -= slot->zOrder;
      // The origin is copied before the subtraction below changes frame 0. With x of 10 and 25 in
      // the first two frames, the origin keeps 10 and the frames become 0 and 15.
      if (i == 0) {
        timeline->originTransform->copy(*frame.transform);
        timeline->originTransform->skewX =
            TransformUtil::formatRadian(timeline->originTransform->skewX);
        timeline->originTransform->skewY =
            TransformUtil::formatRadian(timeline->originTransform->skewY);
        timeline->originPivot->setTo(frame.pivot->x, frame.pivot->y);
      }
      subtractOrigin(*frame.transform, *timeline->originTransform);
      if (!timeline->transformed) {
        frame.pivot->x -= timeline->originPivot->x;
        frame.pivot->y -= timeline->originPivot->y;
      }
      // Frames go forward because the previous one must already be final; full turns added to it
      // then carry over into this one.
      if (i > 0) resolveRotation(frame, static_cast<TransformFrame&>(*frames[i - 1]));
    }
    timeline->transformed = true;
  }
}

// Parent step and bind-pose step: the frame's pose relative to the parent's animated pose at
// that time, minus the bone's own bind pose.
void SkeletonDataUtil::transformFrame(TransformFrame& frame, const BoneData& bone,
                                      const TransformTimeline* parentTimeline,
                                      const BoneData* parentBone) {
  // Starting again from global discards the result of an earlier run, so poses are not made
  // relative twice.
  frame.transform->copy(*frame.global);
  if (parentTimeline) {
    // A parent without a key frame at this time stays in its bind pose.
    BoneTransform parentPose;
    // The bind pose is only a fallback: getTimelineTransform overwrites it when a frame covers
    // this time.
    if (parentBone) parentPose.copy(*parentBone->global);
    getTimelineTransform(*parentTimeline, frame.position, parentPose);
    TransformUtil::transformPointWithParent(*frame.transform, parentPose);
  }
  // Scales are differences, not ratios: a scale of 1.5 over a bind scale of 1 is stored as 0.5,
  // and an unchanged scale as 0.
  BoneTransform& t = *frame.transform;
  const BoneTransform& bind = *bone.transform;
  t.x -= bind.x;
  t.y -= bind.y;
  t.skewX -= bind.skewX;
  t.skewY -= bind.skewY;
  t.scaleX -= bind.scaleX;
  t.scaleY -= bind.scaleY;
}

void SkeletonDataUtil::subtractOrigin(BoneTransform& transform, const BoneTransform& origin) {
  transform.x -= origin.x;
  transform.y -= origin.y;
  transform.skewX = TransformUtil::formatRadian(transform.skewX - origin.skewX);
  transform.skewY = TransformUtil::formatRadian(transform.skewY - origin.skewY);
  transform.scaleX -= origin.scaleX;
  transform.scaleY -= origin.scaleY;
}

// Picks the direction of the turn from the previous frame: the shorter way, or the direction and
// extra full turns the previous frame asks for.
void SkeletonDataUtil::resolveRotation(TransformFrame& frame, const TransformFrame& prev) {
  BoneTransform& t = *frame.transform;
  const BoneTransform& p = *prev.transform;
  const double d = t.skewX - p.skewX;
  double turn = 0;
  // A value of 1 turns in the positive direction and each step above it adds a full turn. With 2
  // and a difference of -1, one turn corrects the direction and one is extra, so the bone turns 4π
  // - 1.
  if (prev.tweenRotate > 0) {
    if (d < 0) turn += TransformUtil::DOUBLE_PI;
    if (prev.tweenRotate >= 2) turn += (prev.tweenRotate - 1) * TransformUtil::DOUBLE_PI;
  } else if (prev.tweenRotate < 0) {
    // The mirror case: -1 adds no extra turn, and -2 adds one full negative turn.
    if (d > 0) turn -= TransformUtil::DOUBLE_PI;
    turn += (prev.tweenRotate + 1) * TransformUtil::DOUBLE_PI;
  } else {
    t.skewX = p.skewX + TransformUtil::formatRadian(t.skewX - p.skewX);
    t.skewY = p.skewY + TransformUtil::formatRadian(t.skewY - p.skewY);
    return;
  }
  // Both skews get the same turn, chosen from skewX alone, so the difference between them is kept.
  t.skewX += turn;
  t.skewY += turn;
}

}  // namespace bones::objects
