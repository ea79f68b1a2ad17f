/*
 * Feeds ObjectDataParser with property trees built in memory and checks the resulting model.
 * skeleton() supplies one complete tree whose version can be replaced, so the same data serves
 * both the reading test and the version test. The other tests pass small trees of their own, for a
 * null list entry and for a texture atlas. Failures are caught as runtime::Exception and
 * identified by the error object inside.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bones/objects/ObjectDataParser.h"
#include "platform/geom/Rectangle.h"
#include "runtime/core/Array.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"

namespace {

using namespace bones::objects;
using runtime::Array;
using runtime::make;
using runtime::Ref;
using runtime::Value;
using runtime::vars;

Value list(std::initializer_list<Value> items) {
  return make<Array>(items);
}

// The object form of a small skeleton: one armature with a root bone and a child, one clip.
Value skeleton(Value version = "2.3") {
  // Some entries are left out or malformed on purpose, such as the length "abc", the missing scY
  // and the unnamed skin, because the tests check what the parser puts in their place.
  return vars(
      {{"version", version},
       {"frameRate", 10},
       {"name", "obj"},
       {"armature",
        list({vars(
            {{"name", "a"},
             {"bone", list({vars({{"name", "root"},
                                  {"length", "abc"},
                                  {"transform", vars({{"x", 1}, {"scX", 1}})}}),
                            vars({{"name", "kid"}, {"parent", "root"}})})},
             {"skin",
              list({vars(
                  {{"slot", list({vars({{"name", "s"},
                                        {"parent", "root"},
                                        {"display", list({vars({{"name", "img"},
                                                                {"type", "image"}})})}})})}})})},
             {"animation",
              list({vars(
                  {{"name", "walk"},
                   {"duration", 20},
                   {"frame", list({vars({{"duration", 10}}), vars({})})},
                   {"timeline",
                    list({vars({{"name", "root"},
                                {"frame", list({vars({{"duration", 10},
                                                      {"tweenEasing", nullptr},
                                                      {"hide", 1},
                                                      {"colorTransform", vars({{"aM", 50}})}}),
                                                vars({{"duration", 10}})})}})})}})})}})})}});
}

TEST(ObjectDataParserTest, ReadsTheObjectFormWithItsOwnDefaults) {
  Ref<SkeletonData> data = ObjectDataParser::parseSkeletonData(skeleton());
  EXPECT_EQ(data->name, "obj");
  const ArmatureData& armature = *data->getArmatureData("a");
  const BoneData& root = *armature.getBoneData("root");
  // "abc" is not a number and reads as 0, the same as the missing length of "kid" below.
  EXPECT_EQ(root.length, 0);
  EXPECT_EQ(root.global->x, 1);
  EXPECT_TRUE(std::isnan(root.global->scaleY));  // an absent scY is NaN here
  EXPECT_EQ(armature.getBoneData("kid")->length, 0);
  EXPECT_EQ(root.parent, "");
  const SlotData& slot = *armature.getSkinData("")->getSlotData("s");
  EXPECT_TRUE(std::isnan(slot.zOrder));
  // The display holds the very point that the skeleton keeps under the texture name, not an equal
  // copy.
  EXPECT_EQ(slot.displayDataList()[0]->pivot, data->getSubTexturePivot("img"));

  const AnimationData& walk = *armature.getAnimationData("walk");
  EXPECT_EQ(walk.scale(), 1);
  EXPECT_TRUE(std::isnan(walk.tweenEasing));
  // Times are converted from frames to seconds: 20 frames at a rate of 10 make 2.
  EXPECT_EQ(walk.duration(), 2);
  EXPECT_EQ(walk.frameList()[0]->event, "");
  // The second frame starts where the first ends, at 10 / 10 = 1. It has no duration of its own,
  // so it receives the remaining 2 - 1 = 1.
  EXPECT_EQ(walk.frameList()[1]->position, 1);
  EXPECT_EQ(walk.frameList()[1]->duration, 1);  // stretched to the clip's end
  const TransformTimeline& timeline = *walk.getTimeline("root");
  EXPECT_EQ(timeline.scale(), 1);
  EXPECT_EQ(timeline.offset(), 0);
  const auto& first = static_cast<const TransformFrame&>(*timeline.frameList()[0]);
  const auto& second = static_cast<const TransformFrame&>(*timeline.frameList()[1]);
  // An explicit null easing becomes NaN, while the second frame, which has no easing entry, gets
  // 0.
  EXPECT_TRUE(std::isnan(first.tweenEasing));
  EXPECT_EQ(second.tweenEasing, 0);
  EXPECT_FALSE(first.visible);
  // Multipliers are given in percent, so 50 becomes 0.5. The absent red one is NaN, not 1.
  EXPECT_DOUBLE_EQ(first.color->alphaMultiplier, 0.5);
  EXPECT_TRUE(std::isnan(first.color->redMultiplier));
  // The clip has no timeline for this bone, so the parser fills in the shared hide timeline.
  EXPECT_EQ(walk.getTimeline("kid"), TransformTimeline::HIDE_TIMELINE());
}

TEST(ObjectDataParserTest, OnlyVersionTwoPointThreeIsRead) {
  // The version may be a number as well as a string.
  EXPECT_EQ(ObjectDataParser::parseSkeletonData(skeleton(2.3))->name, "obj");
  for (Value version : {Value("2.2"), Value(), Value("1.5"), Value(2.4)}) {
    try {
      ObjectDataParser::parseSkeletonData(skeleton(version));
      // Reached only if nothing was thrown, a case the catch block alone would let pass unnoticed.
      ADD_FAILURE() << version.toString();
    } catch (const runtime::Exception& e) {
      EXPECT_EQ(e.error()->message(), "Nonsupport version!");
    }
  }
  // Undefined, null, false and 0 all count as missing input and raise an ArgumentError, before any
  // version is looked at.
  for (Value missing : {Value(), Value(nullptr), Value(false), Value(0)}) {
    try {
      ObjectDataParser::parseSkeletonData(missing);
      ADD_FAILURE();
    } catch (const runtime::Exception& e) {
      EXPECT_EQ(e.error()->name(), "ArgumentError");
    }
  }
}

TEST(ObjectDataParserTest, ANullEntryInAListIsTheNullReferenceError) {
  auto data = vars({{"version", "2.3"}, {"armature", list({Value(nullptr)})}});
  try {
    ObjectDataParser::parseSkeletonData(data);
    ADD_FAILURE();
  } catch (const runtime::Exception& e) {
    // The error is identified by its number, so the test does not depend on the message text.
    EXPECT_EQ(e.error()->errorID(), 1009);
  }
}

TEST(ObjectDataParserTest, AtlasKeepsItsNameValueAndScalesIntegers) {
  auto atlas = ObjectDataParser::parseTextureAtlasData(
      vars(
          {{"SubTexture",
            list({vars({{"name", "r"}, {"x", "10.7"}, {"y", 2}, {"width", 33}, {"height", 4}})})}}),
      2);
  EXPECT_TRUE(atlas->get("__name").isUndefined());
  // Coordinates are cut to integers before the scale is applied: "10.7" becomes 10, then 10 / 2 =
  // 5. The division itself keeps fractions, as 33 / 2 = 16.5 shows.
  EXPECT_EQ(atlas->get("r").as<platform::geom::Rectangle>()->x, 5);
  EXPECT_EQ(atlas->get("r").as<platform::geom::Rectangle>()->width, 16.5);
}

}  // namespace
