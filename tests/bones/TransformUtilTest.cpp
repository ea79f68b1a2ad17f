/*
 * Checks the geometry that turns absolute poses into relative ones, and the interpolation between
 * key frames. It goes from single angles and transforms to whole armatures, where a bone is made
 * relative to its parent, and then to clips, where frames are made relative to the bind pose and
 * to their first frame. boneOf and frameAt fill in the global poses from which the utilities
 * derive the local ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bones/objects/SkeletonDataUtil.h"
#include "bones/objects/TransformUtil.h"

namespace {

using namespace bones::objects;
using bones::objects::SkeletonDataUtil;
using bones::objects::TransformUtil;
using runtime::make;
using runtime::Ref;
constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180;

// Angles outside the range are moved by a full turn, so 3π/2 becomes -π/2 and 4 becomes 4 - 2π.
// Both ends belong to the range: π and -π come back unchanged rather than being folded into one.
TEST(TransformUtilTest, FormatRadianWrapsIntoMinusPiToPi) {
  const std::pair<double, double> cases[] = {{4, -2.2831853071795862},
                                             {-4, 2.2831853071795862},
                                             {3 * PI / 2, -PI / 2},
                                             {2 * PI, 0},
                                             {PI, PI},
                                             {7, 0.7168146928204138},
                                             {-PI, -PI}};
  for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(TransformUtil::formatRadian(in), out) << in;
}

TEST(TransformUtilTest, ChildTransformsBecomeRelativeToTheParent) {
  BoneTransform parent;
  parent.x = 10;
  parent.skewX = parent.skewY = PI / 2;
  parent.scaleX = 2;
  // Each row holds the child's position before and after. The point (10, 10) lies (0, 10) from the
  // parent; turning back a quarter gives (10, 0), and dividing by the parent's scaleX of 2 gives
  // (5, 0).
  const std::pair<double, double> cases[][2] = {{{10, 0}, {0, 0}}, {{10, 10}, {5, 0}}};
  for (const auto& c : cases) {
    BoneTransform child;
    child.x = c[0].first;
    child.y = c[0].second;
    child.skewX = child.skewY = PI;
    child.scaleX = 3;
    TransformUtil::transformPointWithParent(child, parent);
    // A tolerance is needed because the cosine of π / 2 is not exactly 0 in floating point.
    EXPECT_NEAR(child.x, c[1].first, 1e-12);
    EXPECT_NEAR(child.y, c[1].second, 1e-12);
    EXPECT_DOUBLE_EQ(child.skewX, PI / 2);
    EXPECT_EQ(child.scaleX, 3);  // a parent's scale is not divided out
  }
}

Ref<BoneData> boneOf(const char* name, const char* parent, double x, double skew) {
  auto bone = make<BoneData>();
  bone->name = name;
  bone->parent = parent;
  bone->global->x = x;
  bone->global->skewX = bone->global->skewY = skew;
  // The local pose starts as a copy of the global one, so a bone whose parent cannot be found
  // keeps usable values, as "stray" does below.
  bone->transform->copy(*bone->global);
  return bone;
}

TEST(TransformUtilTest, ArmatureBindPosesBecomeParentRelative) {
  auto armature = make<ArmatureData>();
  armature->addBoneData(boneOf("child", "root", 10, PI));
  armature->addBoneData(boneOf("root", "", 10, PI / 2));
  armature->addBoneData(boneOf("stray", "nobody", 4, 0));
  SkeletonDataUtil::transformArmatureData(*armature);
  // Child and root are both at x 10, so the difference is 0, and the rotation left over is π -
  // π/2.
  EXPECT_NEAR(armature->getBoneData("child")->transform->x, 0, 1e-12);
  EXPECT_DOUBLE_EQ(armature->getBoneData("child")->transform->skewX, PI / 2);
  EXPECT_EQ(armature->getBoneData("stray")->transform->x, 4);
}

// The name look-up kept from one walk to the next takes in a parent added in between.
TEST(TransformUtilTest, AParentAddedAfterAWalkIsFoundByTheNext) {
  auto armature = make<ArmatureData>();
  armature->addBoneData(boneOf("child", "root", 10, PI));
  SkeletonDataUtil::transformArmatureData(*armature);
  // The parent is not there yet, so the child keeps its absolute position.
  EXPECT_EQ(armature->getBoneData("child")->transform->x, 10);
  armature->addBoneData(boneOf("root", "", 10, PI / 2));
  SkeletonDataUtil::transformArmatureData(*armature);
  EXPECT_NEAR(armature->getBoneData("child")->transform->x, 0, 1e-12);
  EXPECT_DOUBLE_EQ(armature->getBoneData("child")->transform->skewX, PI / 2);
}

// Only the global pose is set; the local one is left for the utility to work out. Every frame gets
// z-order 5 and pivot (3, 4), so a test changes just the values it is about.
Ref<TransformFrame> frameAt(double position, double skewDegrees, int tweenRotate = 0) {
  auto frame = make<TransformFrame>();
  frame->position = position;
  frame->duration = 1;
  frame->global->skewX = frame->global->skewY = skewDegrees * DEG;
  frame->tweenRotate = tweenRotate;
  frame->zOrder = 5;
  frame->pivot->setTo(3, 4);
  return frame;
}

TEST(TransformUtilTest, RotationBetweenFramesFollowsTweenRotate) {
  // Turning from 170 to -170 degrees is 20 the short way. The values 0 and 1 both keep that, 2
  // adds a full turn for 380, and -1 goes the other way round for 20 - 360 = -340.
  const std::pair<int, double> cases[] = {{0, 20}, {1, 20}, {-1, -340}, {2, 380}};
  for (auto [rotate, expected] : cases) {
    auto armature = make<ArmatureData>();
    armature->addBoneData(boneOf("root", "", 0, 0));
    auto clip = make<AnimationData>();
    auto timeline = make<TransformTimeline>();
    // The setting belongs to the frame where the movement starts, so it goes on the first one.
    timeline->addFrame(frameAt(0, 170, rotate));
    timeline->addFrame(frameAt(1, -170));
    clip->addTimeline(timeline, "root");
    SkeletonDataUtil::transformAnimationData(*clip, *armature);
    const auto& second = static_cast<TransformFrame&>(*timeline->frameList()[1]);
    EXPECT_NEAR(second.transform->skewX / DEG, expected, 1e-9) << rotate;
    EXPECT_NEAR(second.transform->skewY / DEG, expected, 1e-9) << rotate;
    // The first frame's rotation moves into the origin, and the second is then expressed relative
    // to it.
    EXPECT_NEAR(timeline->originTransform->skewX / DEG, 170, 1e-9);
  }
}

TEST(TransformUtilTest, ClipStepsAddHideTimelinesAndRebaseFramesOnce) {
  auto armature = make<ArmatureData>();
  armature->addBoneData(boneOf("root", "", 2, 0));
  armature->addBoneData(boneOf("a", "root", 0, 0));
  armature->addBoneData(boneOf("b", "root", 0, 0));
  auto skin = make<SkinData>();
  auto slot = make<SlotData>();
  slot->parent = "root";
  slot->zOrder = 2;
  skin->addSlotData(slot);
  armature->addSkinData(skin);
  auto clip = make<AnimationData>();
  auto timeline = make<TransformTimeline>();
  auto first = frameAt(0, 0);
  first->global->x = 7;
  auto second = frameAt(1, 0);
  second->zOrder = std::nan("");
  second->pivot->setTo(5, 5);
  timeline->addFrame(first);
  timeline->addFrame(second);
  clip->addTimeline(timeline, "root");
  SkeletonDataUtil::addHideTimeline(*clip, *armature);
  // "root" already has a timeline, so only "a" and "b" receive the hide timeline, making three.
  EXPECT_EQ(clip->timelines().size(), 3u);
  EXPECT_EQ(clip->getTimeline("a"), TransformTimeline::HIDE_TIMELINE());
  // The second pass must change nothing. Without the transformed flag the z-order would drop again
  // from 3 to 1.
  for (int run = 0; run < 2; ++run) {
    SkeletonDataUtil::transformAnimationData(*clip, *armature);
    EXPECT_EQ(first->transform->x, 0);
    EXPECT_EQ(first->transform->scaleX, 0);
    // The slot's z-order of 2 is taken off the frame's 5, while a NaN on the second frame stays
    // NaN.
    EXPECT_EQ(first->zOrder, 3);
    EXPECT_TRUE(std::isnan(second->zOrder));
    EXPECT_EQ(first->pivot->x, 0);
    // Pivots are rebased on the first frame's: 5 - 3 = 2, and the first frame's own becomes 0.
    EXPECT_EQ(second->pivot->x, 2);
    EXPECT_EQ(second->transform->x, -7);  // 0 − bind 2 − origin 5
  }
  // The origin is the first frame's x less the bone's bind position, 7 - 2 = 5.
  EXPECT_EQ(timeline->originTransform->x, 5);
  EXPECT_TRUE(timeline->transformed);
}

TEST(TransformUtilTest, TimelineTransformsInterpolateBetweenFrames) {
  TransformTimeline timeline;
  auto first = frameAt(0, 0);
  first->global->x = 0;
  auto second = frameAt(1, 90);
  second->global->x = 10;
  timeline.addFrame(first);
  timeline.addFrame(second);
  BoneTransform result;
  // Time 0.5 is halfway through the first frame, which lasts 1, and its easing of 0 gives a
  // straight line.
  SkeletonDataUtil::getTimelineTransform(timeline, 0.5, result);
  EXPECT_DOUBLE_EQ(result.x, 5);
  EXPECT_DOUBLE_EQ(result.skewX, 45 * DEG);
  first->tweenEasing = 2;  // a sine in-out curve: halfway stays halfway
  SkeletonDataUtil::getTimelineTransform(timeline, 0.5, result);
  EXPECT_NEAR(result.x, 5, 1e-12);
  // NaN switches tweening off, so the first frame's x of 0 holds for its whole length.
  first->tweenEasing = std::nan("");
  SkeletonDataUtil::getTimelineTransform(timeline, 0.5, result);
  EXPECT_EQ(result.x, 0);
  // The marker value shows whether the next call writes anything. The frames cover 0 to 2, so at
  // time 7 no frame applies and the result is left alone.
  result.x = 42;
  SkeletonDataUtil::getTimelineTransform(timeline, 7, result);
  EXPECT_EQ(result.x, 42);
}

}  // namespace
