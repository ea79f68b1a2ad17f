/*
 * Exercises the skeleton data model directly, on objects the tests build themselves rather than
 * parse. It starts with single setters and defaults, goes on to the lists kept by timelines,
 * clips, armatures, skins and skeletons, and ends with bone ordering and use after disposal.
 * Refused calls run inside a lambda given to describedErrorOf, whose result is compared as error
 * name, colon and message, so "ArgumentError: " stands for that error with an empty message. Each
 * test makes its own objects, apart from the shared hide timeline that one of them fetches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bones/objects/AnimationData.h"
#include "bones/objects/SkeletonData.h"
#include "bones/objects/TransformFrame.h"
#include "runtime/core/Error.h"
#include "testkit/ErrorOf.h"

namespace {

using testkit::describedErrorOf;

using namespace bones::objects;
using runtime::make;
using runtime::Ref;
// Serves as an input only. An expected NaN could not be checked with EXPECT_EQ, because NaN never
// equals itself, so such results are tested with std::isnan.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The same input passes through four setters with different rules. Duration turns negatives and
// NaN into 0, scale turns them into 1 but keeps 0, and fade-in time replaces only NaN. Offset
// keeps just the fraction, wrapped upwards: 1.25 gives 0.25 and -0.25 gives 0.75.
TEST(ModelTest, SettersMapOutOfRangeValues) {
  struct Case {
    double in, duration, scale, offset, fade;
  };
  for (const Case& c : {Case{-1, 0, 1, 0, -1}, Case{NaN, 0, 1, 0, 0},
                        Case{1.25, 1.25, 1.25, 0.25, 1.25}, Case{-0.25, 0, 1, 0.75, -0.25},
                        Case{1, 1, 1, 0, 1}, Case{0, 0, 0, 0, 0}, Case{-2, 0, 1, 0, -2}}) {
    auto clip = make<AnimationData>();
    auto timeline = make<TransformTimeline>();
    clip->setDuration(c.in);
    clip->setScale(c.in);
    clip->setFadeInTime(c.in);
    timeline->setOffset(c.in);
    EXPECT_EQ(clip->duration(), c.duration) << c.in;
    EXPECT_EQ(clip->scale(), c.scale) << c.in;
    EXPECT_EQ(timeline->offset(), c.offset) << c.in;
    EXPECT_EQ(clip->fadeInTime(), c.fade) << c.in;
  }
}

TEST(ModelTest, FramesAndTransformsStartWithTheirDefaults) {
  auto frame = make<TransformFrame>();
  EXPECT_TRUE(std::isnan(frame->zOrder));
  EXPECT_TRUE(frame->visible);
  EXPECT_EQ(frame->tweenEasing, 0);
  EXPECT_EQ(frame->color, nullptr);
  // A clip's easing starts as NaN while a frame's starts as 0, so the two defaults must not be
  // merged.
  EXPECT_TRUE(std::isnan(make<AnimationData>()->tweenEasing));
  BoneTransform t;
  // One rotation value is written to both skews, as the skewX:1 and skewY:1 in the string below
  // confirm.
  t.setRotation(1);
  EXPECT_EQ(t.rotation(), 1);
  EXPECT_EQ(t.skewY, 1);
  t.x = 0.5;
  EXPECT_EQ(t.toString(), "x:0.5 y:0 skewX:1 skewY:1 scaleX:1 scaleY:1");
}

TEST(ModelTest, TimelinesRefuseNullAndRepeatedFrames) {
  auto timeline = make<TransformTimeline>();
  auto frame = make<TransformFrame>();
  timeline->addFrame(frame);
  // Frames are told apart by identity, not content: the same object is refused, while another
  // default-made frame is accepted further down.
  EXPECT_EQ(describedErrorOf([&] { timeline->addFrame(frame); }), "ArgumentError: ");
  EXPECT_EQ(describedErrorOf([&] { timeline->addFrame(nullptr); }), "ArgumentError: ");
  timeline->addFrame(make<TransformFrame>());
  // The two refused calls left the list as it was, so only the two distinct frames count.
  EXPECT_EQ(timeline->frameList().size(), 2u);
  EXPECT_EQ(describedErrorOf([&] { make<AnimationData>()->addTimeline(nullptr, "a"); }),
            "ArgumentError: ");
}

TEST(ModelTest, DisposingAClipLeavesTheSharedHideTimelineIntact) {
  const auto& hide = TransformTimeline::HIDE_TIMELINE();
  auto clip = make<AnimationData>();
  auto own = make<TransformTimeline>();
  auto frame = make<TransformFrame>();
  own->addFrame(frame);
  // One timeline may be registered under several bone names, unlike a frame, which a timeline
  // takes only once.
  clip->addTimeline(hide, "a");
  clip->addTimeline(hide, "b");
  clip->addTimeline(own, "c");
  EXPECT_EQ(clip->getTimeline("b"), hide);
  EXPECT_EQ(clip->getTimeline("x"), nullptr);
  clip->dispose();
  // Disposal passes over the shared timeline, since other clips may still refer to it. The clip's
  // own timeline is taken apart, down to the frames it holds, even though the test still has
  // references to both.
  EXPECT_NE(hide->originTransform, nullptr);
  EXPECT_NE(hide->originPivot, nullptr);
  EXPECT_EQ(own->originTransform, nullptr);
  EXPECT_EQ(frame->global, nullptr);
  EXPECT_TRUE(clip->timelines().empty());
}

// Each call makes a new object, so two armatures can share a name and still be distinct entries.
Ref<ArmatureData> armatureNamed(const std::string& name) {
  auto armature = make<ArmatureData>();
  armature->name = name;
  return armature;
}

TEST(ModelTest, LookupsTakeTheLastEntryOfAName) {
  auto data = make<SkeletonData>();
  EXPECT_TRUE(data->armatureNames().empty());
  auto first = armatureNamed("a");
  auto second = armatureNamed("a");
  data->addArmatureData(first);
  data->addArmatureData(second);
  data->addArmatureData(armatureNamed("b"));
  EXPECT_EQ(data->getArmatureData("a"), second);
  // Only the object itself is refused a second time; a repeated name was accepted just above.
  EXPECT_EQ(describedErrorOf([&] { data->addArmatureData(first); }), "ArgumentError: ");
  auto names = data->armatureNames();
  // Clearing the returned vector must not touch the skeleton, so the names have to be handed out
  // as a copy.
  names.clear();
  EXPECT_EQ(data->armatureNames(), (std::vector<std::string>{"a", "a", "b"}));
  // Removal by name takes out both entries called "a", not just the one a lookup would return.
  data->removeArmatureDataByName("a");
  EXPECT_EQ(data->armatureNames(), (std::vector<std::string>{"b"}));
  data->removeArmatureData(data->getArmatureData("b"));
  EXPECT_TRUE(data->armatureNames().empty());
}

TEST(ModelTest, SkinsAndClipsFollowTheirOwnAddAndLookupRules) {
  auto armature = make<ArmatureData>();
  // An empty name asks for the first skin. With no skins that is index 0 of an empty list, so the
  // call raises a RangeError instead of returning null as it does for an unknown name.
  EXPECT_EQ(describedErrorOf([&] { armature->getSkinData(""); }),
            "RangeError: The index 0 is out of range 0.");
  auto skin = make<SkinData>();
  skin->name = "main";
  armature->addSkinData(skin);
  EXPECT_EQ(armature->getSkinData(""), skin);
  EXPECT_EQ(armature->getSkinData("other"), nullptr);
  auto clip = make<AnimationData>();
  clip->name = "walk";
  armature->addAnimationData(clip);
  // Adding a clip twice is silently ignored, whereas adding a bone twice is an error.
  armature->addAnimationData(clip);
  EXPECT_EQ(armature->animationDataList().size(), 1u);
  EXPECT_EQ(armature->getAnimationData("walk"), clip);
  auto bone = make<BoneData>();
  armature->addBoneData(bone);
  EXPECT_EQ(describedErrorOf([&] { armature->addBoneData(bone); }), "ArgumentError: ");
  EXPECT_EQ(describedErrorOf([&] { armature->addAnimationData(nullptr); }), "ArgumentError: ");
}

TEST(ModelTest, PivotsAreSharedPerTextureName) {
  auto data = make<SkeletonData>();
  auto first = data->addSubTexturePivot(1, 2, "hand");
  auto second = data->addSubTexturePivot(3, 4, "hand");
  // A second pivot for a known name overwrites the existing point and returns it, so holders of
  // the first reference see x change from 1 to 3.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->x, 3);
  data->addSubTexturePivot(0, 0, "head");
  data->removeSubTexturePivot("head");
  EXPECT_EQ(data->getSubTexturePivot("head"), nullptr);
  // An empty name clears the pivots that remain, here "hand", which no removal mentions.
  data->removeSubTexturePivot("");
  EXPECT_EQ(data->getSubTexturePivot("hand"), nullptr);
}

TEST(ModelTest, SortingPutsAncestorsFirst) {
  auto armature = make<ArmatureData>();
  auto add = [&](const char* name, const char* parent) {
    auto bone = make<BoneData>();
    bone->name = name;
    bone->parent = parent;
    armature->addBoneData(bone);
  };
  // Children are added before their parents, so insertion order alone cannot satisfy the checks.
  add("grandchild", "child");
  add("orphan", "missing");
  add("child", "root");
  add("root", "");
  armature->sortBoneDataList();
  std::vector<std::string> order;
  for (const auto& bone : armature->boneDataList()) order.push_back(bone->name);
  EXPECT_EQ(order.front(), "root");
  EXPECT_EQ(order.back(), "grandchild");
  // Were the orphan dropped, find would return the end and the difference would be at least 3. Its
  // place relative to "child" is left open.
  EXPECT_LT(std::find(order.begin(), order.end(), "orphan") - order.begin(), 3);
}

TEST(ModelTest, BoneParentsThatLoopAreRefused) {
  auto armature = make<ArmatureData>();
  for (auto [name, parent] : {std::pair{"a", "b"}, std::pair{"b", "a"}}) {
    auto bone = make<BoneData>();
    bone->name = name;
    bone->parent = parent;
    armature->addBoneData(bone);
  }
  // Adding the bones raises nothing; the loop is noticed when the sort follows the parent names.
  // rfind with position 0 yields 0 only if the text starts with the prefix, so the rest of the
  // message may vary.
  EXPECT_EQ(describedErrorOf([&] { armature->sortBoneDataList(); }).rfind("ArgumentError: ", 0),
            0u);
}

TEST(ModelTest, ADisposedSkeletonRaisesTheNullReferenceError) {
  auto data = make<SkeletonData>();
  data->addArmatureData(make<ArmatureData>());
  data->dispose();
  // A second dispose has to be harmless. Only the lookup afterwards raises, rather than returning
  // null as for an unknown name.
  data->dispose();
  EXPECT_EQ(describedErrorOf([&] { data->getArmatureData("a"); }),
            "TypeError: Cannot access a property or method of a null object reference.");
}

}  // namespace
