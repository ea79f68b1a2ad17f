/*
 * Feeds skeleton and atlas XML to the parser and checks the objects it builds. One test walks a
 * complete sample document from bones through skins to clip frames; the others use small documents
 * written in place for long bone chains, absent attributes, refused versions and scaled atlas
 * regions. Poses are checked both as read and relative to the parent, because the parser turns one
 * into the other and frame poses build on the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PackageKit.h"
#include "bones/objects/XMLDataParser.h"
#include "platform/geom/Rectangle.h"
#include "runtime/core/Error.h"

namespace {

using namespace bones::objects;
using runtime::Ref;
using runtime::XML;
constexpr double PI = std::numbers::pi;

Ref<SkeletonData> parse(const std::string& text) {
  return XMLDataParser::parseSkeletonData(XML::parse(text));
}

// Neither the index nor the cast is checked: i must be below the frame count, and the timeline
// must hold TransformFrame objects.
const TransformFrame& frameOf(const TransformTimeline& timeline, size_t i) {
  return static_cast<const TransformFrame&>(*timeline.frameList()[i]);
}

TEST(XMLDataParserTest, ReadsEveryElementAndAttribute) {
  Ref<SkeletonData> data = parse(bones::testing::kSkeletonXml);
  EXPECT_EQ(data->name, "kid");
  EXPECT_EQ(data->armatureNames(), (std::vector<std::string>{"body", "head"}));
  Ref<ArmatureData> body = data->getArmatureData("body");

  // Bones: sorted parents first, bind poses relative to the parent.
  ASSERT_EQ(body->boneDataList().size(), 2u);
  EXPECT_EQ(body->boneDataList()[0]->name, "root");
  const BoneData& arm = *body->getBoneData("arm");
  EXPECT_EQ(arm.parent, "root");
  EXPECT_EQ(arm.length, 20);
  EXPECT_EQ(body->getBoneData("root")->length, 5.5);
  // The two poses differ on purpose: global keeps the quarter turn of the document, while
  // transform, taken relative to the parent, has no turn left.
  EXPECT_DOUBLE_EQ(arm.global->skewX, PI / 2);
  EXPECT_NEAR(arm.transform->x, 10, 1e-12);
  EXPECT_NEAR(arm.transform->y, 0, 1e-12);
  EXPECT_NEAR(arm.transform->skewX, 0, 1e-12);

  // Skin, slots, displays and the shared pivot of one texture name.
  const SkinData& skin = *body->getSkinData("");
  EXPECT_EQ(skin.name, "default");
  const SlotData& armSlot = *skin.getSlotData("armSlot");
  EXPECT_EQ(armSlot.parent, "arm");
  EXPECT_EQ(armSlot.zOrder, 1);
  ASSERT_EQ(armSlot.displayDataList().size(), 2u);
  const DisplayData& hand = *armSlot.displayDataList()[0];
  EXPECT_EQ(hand.type, "image");
  EXPECT_EQ(hand.transform->x, 1);
  EXPECT_EQ(hand.transform->y, 2);
  EXPECT_EQ(armSlot.displayDataList()[1]->type, "armature");
  EXPECT_EQ(hand.pivot, skin.getSlotData("rootSlot")->displayDataList()[0]->pivot);
  EXPECT_EQ(hand.pivot->x, 8);
  EXPECT_EQ(data->getSubTexturePivot("hand")->y, 9);
  // A display without transform resets the pivot of its name.
  EXPECT_EQ(data->getSubTexturePivot("head")->x, 3);

  // The clip and its main frames laid end to end.
  const AnimationData& wave = *body->getAnimationData("wave");
  EXPECT_EQ(wave.frameRate, 24u);
  EXPECT_DOUBLE_EQ(wave.fadeInTime(), 0.3);
  EXPECT_DOUBLE_EQ(wave.duration(), 1.25);
  EXPECT_EQ(wave.scale(), 2);
  EXPECT_EQ(wave.loop, 3);
  EXPECT_EQ(wave.tweenEasing, 0.5);
  ASSERT_EQ(wave.frameList().size(), 3u);
  // Each frame starts where the one before it ends: ten frames at 24 a second put the second at
  // 0.4167 s and the third at 0.8333 s. The last one takes what is left of the 1.25 s clip, 0.4167
  // s.
  EXPECT_DOUBLE_EQ(wave.frameList()[1]->position, 10.0 / 24);
  EXPECT_DOUBLE_EQ(wave.frameList()[2]->position, 20.0 / 24);
  EXPECT_DOUBLE_EQ(wave.frameList()[2]->duration, 1.25 - 20.0 / 24);
  EXPECT_EQ(wave.frameList()[0]->action, "jump");
  EXPECT_EQ(wave.frameList()[0]->event, "start");
  EXPECT_EQ(wave.frameList()[0]->sound, "boing");
  EXPECT_EQ(wave.frameList()[1]->event, "");

  // The bone timeline, its frames and the transformation steps.
  EXPECT_EQ(wave.getTimeline("root"), TransformTimeline::HIDE_TIMELINE());
  const TransformTimeline& timeline = *wave.getTimeline("arm");
  EXPECT_EQ(timeline.scale(), 0.5);
  EXPECT_EQ(timeline.offset(), 0.25);
  ASSERT_EQ(timeline.frameList().size(), 2u);
  const TransformFrame& first = frameOf(timeline, 0);
  EXPECT_FALSE(first.visible);
  // NaN is unequal to everything, itself included, so it needs isnan; 0 is a different easing, as
  // the second frame shows.
  EXPECT_TRUE(std::isnan(first.tweenEasing));
  EXPECT_EQ(first.tweenRotate, 1);
  EXPECT_EQ(first.displayIndex, 1);
  EXPECT_EQ(first.zOrder, 2);  // 3 less the slot's 1
  EXPECT_EQ(first.pivot->x, 0);
  EXPECT_DOUBLE_EQ(first.color->alphaMultiplier, 0.5);
  EXPECT_DOUBLE_EQ(first.color->redMultiplier, 0.6);
  EXPECT_DOUBLE_EQ(first.color->blueMultiplier, 0.8);
  EXPECT_EQ(first.color->alphaOffset, 10);
  EXPECT_EQ(first.color->greenOffset, 30);
  EXPECT_NEAR(first.transform->x, 0, 1e-12);
  const TransformFrame& second = frameOf(timeline, 1);
  EXPECT_TRUE(second.visible);
  EXPECT_EQ(second.tweenEasing, 0);
  EXPECT_TRUE(std::isnan(second.zOrder));
  EXPECT_EQ(second.color, nullptr);
  // The two frames share the 1.25 s clip evenly, so the second starts at 0.625 s and lasts as long
  // again.
  EXPECT_DOUBLE_EQ(second.position, 0.625);
  EXPECT_DOUBLE_EQ(second.duration, 0.625);
  EXPECT_EQ(second.pivot->x, 4);
  EXPECT_EQ(second.pivot->y, 5);
  EXPECT_NEAR(second.transform->x, 10, 1e-12);  // (20, 0) under the parent, less the bind pose
  EXPECT_NEAR(second.transform->y, 0, 1e-12);
  EXPECT_DOUBLE_EQ(second.transform->skewX, PI / 2);
}

// A long chain of bones, listed leaf first, each with a slot and a timeline: sorting, binding
// and animating it walk each parent link once (they used to search the bone list for every link
// of every bone). Parent names that loop are still refused.
TEST(XMLDataParserTest, LongBoneChainsReadInOnePass) {
  constexpr int kBones = 3000;
  auto name = [](int i) { return "b" + std::to_string(i); };
  std::string bones, slots, timelines;
  for (int i = kBones - 1; i >= 0; --i) {
    std::string parent = i ? " parent=\"" + name(i - 1) + "\"" : "";
    // The transform is written in armature space, x growing by 1 with each bone, so the parser has
    // to subtract the parent's pose to get the local one.
    bones += "<bone name=\"" + name(i) + "\"" + parent + "><transform x=\"" + std::to_string(i) +
             "\" y=\"0\" skX=\"0\" " + "skY=\"0\" scX=\"1\" scY=\"1\"/></bone>";
    slots += "<slot name=\"s" + std::to_string(i) + "\" parent=\"" + name(i) + "\" z=\"0\"/>";
    timelines +=
        "<timeline name=\"" + name(i) + "\" scale=\"1\" offset=\"0\"><frame duration=\"2\">" +
        "<transform x=\"2\" y=\"0\" skX=\"0\" skY=\"0\" scX=\"1\" scY=\"1\"/></frame></timeline>";
  }
  // Only the bone list is a parameter; slots and timelines are taken from the strings above, so
  // the looped document below differs from the good one in a single bone.
  auto document = [&](const std::string& boneList) {
    return "<bones version=\"2.3\" frameRate=\"24\" name=\"long\"><armature name=\"a\">" +
           boneList + "<skin name=\"\">" + slots + "</skin><animation name=\"go\" duration=\"2\">" +
           timelines + "</animation></armature></bones>";
  };
  Ref<ArmatureData> armature = parse(document(bones))->getArmatureData("a");
  const auto& list = armature->boneDataList();
  ASSERT_EQ(list.size(), size_t{kBones});
  // The document lists b2999 first, yet the list must start with b0. A chain has just one
  // parents-first order, so bone i has to stand at index i.
  for (int i : {0, 1, 1500, kBones - 1}) EXPECT_EQ(list[i]->name, name(i));
  // Bone i is at x i, one unit along its parent: its bind pose relative to the parent is x 1.
  EXPECT_NEAR(list[kBones - 1]->transform->x, 1, 1e-9);
  EXPECT_EQ(armature->getAnimationData("go")->getTimeline(name(kBones - 1))->frameList().size(),
            1u);

  std::string root = "<bone name=\"b0\">";
  std::string looped = bones;
  // The first bone is written without a parent, so this text occurs exactly once; naming b2999 as
  // its parent closes the chain into a ring. Were the text not found, replace would throw
  // out_of_range and the test would fail here.
  looped.replace(looped.find(root), root.size(),
                 "<bone name=\"b0\" parent=\"" + name(kBones - 1) + "\">");
  EXPECT_THROW(parse(document(looped)), runtime::Exception);
}

TEST(XMLDataParserTest, AbsentAttributesGiveTheFormsDefaults) {
  Ref<SkeletonData> data = parse(
      "<bones version='2.3' frameRate='10'><armature name='a'><bone name='b'>"
      "<transform x='1'/></bone><animation name='c' scale='-1'/>"
      "<animation name='d'><timeline name='b'><frame z='0'/></timeline></animation>"
      "</armature></bones>");
  const ArmatureData& armature = *data->getArmatureData("a");
  EXPECT_EQ(armature.getBoneData("b")->global->scaleX, 0);  // an absent scX reads as 0
  // A scale of -1 comes out as 1, while clip d, which gives none, keeps 0.
  EXPECT_EQ(armature.getAnimationData("c")->scale(), 1);
  const AnimationData& d = *armature.getAnimationData("d");
  EXPECT_EQ(d.scale(), 0);
  EXPECT_EQ(d.tweenEasing, 0);
  // This armature has no slots, so nothing is subtracted from the frame's z and 0 stays 0.
  EXPECT_EQ(frameOf(*d.getTimeline("b"), 0).zOrder, 0);
}

TEST(XMLDataParserTest, UnknownVersionsAreRefused) {
  for (const char* root :
       {"<bones version='2.4'/>", "<bones version=''/>", "<bones/>", "<bones version='2.3.0'/>"}) {
    // The message is checked as well as the type, so the exception is caught by hand. A root that
    // parses without throwing is reported and the loop goes on to the next.
    try {
      parse(root);
      ADD_FAILURE() << root;
    } catch (const runtime::Exception& e) {
      EXPECT_EQ(e.error()->message(), "Nonsupport version!") << root;
    }
  }
  EXPECT_THROW(XMLDataParser::parseSkeletonData(nullptr), runtime::Exception);
  EXPECT_EQ(parse("<bones version='2.2' name='old'/>")->name, "old");
}

TEST(XMLDataParserTest, AtlasRegionsTakeIntegersBeforeScaling) {
  auto atlas = XMLDataParser::parseTextureAtlasData(
      *XML::parse("<TextureAtlas name='n'><SubTexture name='r' x='10.7' y='4' width='33' "
                  "height='8'/></TextureAtlas>"),
      2);
  // The atlas's own name lives under a reserved key beside the regions, which are keyed by their
  // names.
  EXPECT_EQ(atlas->get("__name").toString(), "n");
  auto& region = *atlas->get("r").as<platform::geom::Rectangle>();
  // The fraction is dropped before the division: 10.7 becomes 10, then 10 / 2 = 5, not 5.35. What
  // the division itself produces is kept, so a width of 33 gives 16.5.
  EXPECT_EQ(region.x, 5);
  EXPECT_EQ(region.width, 16.5);
  EXPECT_EQ(region.height, 4);
}

}  // namespace
