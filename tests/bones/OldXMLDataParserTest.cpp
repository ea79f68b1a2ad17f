/*
 * Checks that XMLDataParser reads an older, terser skeleton layout into the same model as the
 * current one. One document covers the whole mapping, with values chosen so that frame counts,
 * percentages and pivots give easily checked results. A second, minimal document covers a frame
 * whose display index matches nothing in the list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bones/objects/XMLDataParser.h"

namespace {

using namespace bones::objects;
using runtime::Ref;

// The two clips form a contrast: "jump" sets most attributes, while "idle" leaves them out to show
// the defaults. The animation "nobody" belongs to no armature in the document.
const char* const kOldXml = R"(<skeleton version="2.0" frameRate="24" name="old">
  <armatures>
    <armature name="kid">
      <b name="body" x="1" y="2" kX="0" kY="0" cX="1" cY="1" z="4">
        <d name="belly" pX="3" pY="4"/>
        <d name="hat" isArmature="1"/>
        <d name="unseen"/>
      </b>
    </armature>
  </armatures>
  <animations>
    <animation name="kid">
      <mov name="jump" dr="24" to="6" drTW="48" lp="1" twE="0.5">
        <f dr="12" mov="land" evt="up" sd="hop"/>
        <f dr="12"/>
        <b name="body" sc="2" dl="0.25">
          <f dr="12" x="1" y="2" cX="1" cY="1" pX="-12" pY="5" twE="1" twR="-1" dI="0" z="6">
            <colorTransform a="1" r="2" g="3" b="4" aM="50" rM="60" gM="70" bM="80"/>
          </f>
          <f dr="12" x="1" y="2" cX="1" cY="1" pX="-20" pY="5" dI="0" visible="0"/>
        </b>
      </mov>
      <mov name="idle" dr="10"><b name="body" dl="1"><f dr="10" visible="1"/></b></mov>
    </animation>
    <animation name="nobody"><mov name="lost" dr="1"/></animation>
  </animations>
</skeleton>)";

TEST(OldXMLDataParserTest, ReadsTheOlderLayoutIntoTheModel) {
  Ref<SkeletonData> data = XMLDataParser::parseSkeletonData(runtime::XML::parse(kOldXml));
  EXPECT_EQ(data->name, "old");
  // The animation for "nobody" creates no armature and raises no error.
  EXPECT_EQ(data->armatureNames(), (std::vector<std::string>{"kid"}));
  const ArmatureData& kid = *data->getArmatureData("kid");
  EXPECT_EQ(kid.getBoneData("body")->global->x, 1);
  // Each bone element also yields a slot of the same name, attached to that bone, which takes the
  // z value.
  const SlotData& slot = *kid.getSkinData("")->getSlotData("body");
  EXPECT_EQ(slot.parent, "body");
  EXPECT_EQ(slot.zOrder, 4);
  ASSERT_EQ(slot.displayDataList().size(), 3u);
  const DisplayData& belly = *slot.displayDataList()[0];
  EXPECT_EQ(belly.type, "image");
  EXPECT_EQ(slot.displayDataList()[1]->type, "armature");
  EXPECT_EQ(belly.pivot->x, 3);
  // The display takes its position from the first frame showing it: the negated pivot (12, −5).
  EXPECT_EQ(belly.transform->x, 12);
  EXPECT_EQ(belly.transform->y, -5);
  // No frame shows this third display, so there is no position to take and its x stays NaN.
  EXPECT_TRUE(std::isnan(slot.displayDataList()[2]->transform->x));

  const AnimationData& jump = *kid.getAnimationData("jump");
  // Times are divided by the frame rate of 24: a duration of 24 gives 1 second and a fade of 6
  // gives 0.25.
  EXPECT_EQ(jump.duration(), 1);
  EXPECT_EQ(jump.fadeInTime(), 0.25);
  // The scale is the ratio of the two lengths, 48 / 24 = 2. Without drTW it is 1, as "idle" shows.
  EXPECT_EQ(jump.scale(), 2);
  // The loop attribute works in reverse: lp="1" gives 0, and leaving it out gives 1.
  EXPECT_EQ(jump.loop, 0);
  EXPECT_EQ(jump.tweenEasing, 0.5);
  EXPECT_EQ(jump.frameList()[0]->action, "land");
  EXPECT_EQ(jump.frameList()[0]->event, "up");
  EXPECT_EQ(jump.frameList()[0]->sound, "hop");
  const TransformTimeline& timeline = *jump.getTimeline("body");
  EXPECT_EQ(timeline.scale(), 2);
  // The delay is turned round into an offset within one cycle, so 0.25 becomes 0.75. A delay of 1
  // wraps to 0, as in "idle".
  EXPECT_EQ(timeline.offset(), 0.75);
  const auto& first = static_cast<const TransformFrame&>(*timeline.frameList()[0]);
  const auto& second = static_cast<const TransformFrame&>(*timeline.frameList()[1]);
  EXPECT_TRUE(first.visible);
  EXPECT_FALSE(second.visible);
  EXPECT_EQ(first.tweenEasing, 1);
  // A missing easing is 0 on a frame but NaN on a clip.
  EXPECT_EQ(second.tweenEasing, 0);
  EXPECT_EQ(first.tweenRotate, -1);
  EXPECT_EQ(first.zOrder, 2);  // 6 less the slot's 4
  EXPECT_EQ(first.pivot->x, 0);
  EXPECT_EQ(second.pivot->x, 8);  // (20 − 12), then rebased on the first frame
  // Multipliers are percentages, 70 becoming 0.7, while offsets such as the blue 4 are taken
  // unchanged.
  EXPECT_DOUBLE_EQ(first.color->greenMultiplier, 0.7);
  EXPECT_EQ(first.color->blueOffset, 4);

  const AnimationData& idle = *kid.getAnimationData("idle");
  EXPECT_EQ(idle.scale(), 1);
  EXPECT_TRUE(std::isnan(idle.tweenEasing));
  EXPECT_EQ(idle.loop, 1);
  EXPECT_EQ(idle.getTimeline("body")->offset(), 0);
  EXPECT_TRUE(
      static_cast<const TransformFrame&>(*idle.getTimeline("body")->frameList()[0]).visible);
}

TEST(OldXMLDataParserTest, FramesShowingNoListedDisplayKeepTheirPivot) {
  // The bone has no displays, so index 3 points past the end of an empty list, and reading must
  // still succeed.
  Ref<SkeletonData> data = XMLDataParser::parseSkeletonData(runtime::XML::parse(
      "<s version='2.2' frameRate='1'><armatures><armature name='a'><b name='b'/></armature>"
      "</armatures><animations><animation name='a'><mov name='m' dr='1'><b name='b'>"
      "<f dr='1' dI='3' pX='-2'/></b></mov></animation></animations></s>"));
  const auto& frame = static_cast<const TransformFrame&>(
      *data->getArmatureData("a")->getAnimationData("m")->getTimeline("b")->frameList()[0]);
  EXPECT_EQ(frame.pivot->x, 0);  // 2, rebased on the first frame
}

}  // namespace
