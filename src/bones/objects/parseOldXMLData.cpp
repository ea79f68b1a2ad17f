/*
 * Builds the same skeleton model as XMLDataParser from the older, terser XML, borrowing that
 * class's attribute, child and timeline helpers. parseOldXMLData makes two passes: first the
 * armatures, each with one skin derived from its bones, then the animations, which stand in a
 * separate section and are matched to armatures by name. Display positions are not read with the
 * armature; they start as NaN and are filled in from frame pivots while the clips are read, so the
 * clips depend on finished armatures and on their own reading order.
 */
#include "bones/objects/parseOldXMLData.h"

#include <cmath>

#include "bones/objects/ConstValues.h"
#include "bones/objects/SkeletonDataUtil.h"
#include "bones/objects/XMLDataParser.h"
#include "runtime/core/Conversions.h"
#include "runtime/formats/XMLList.h"

namespace bones::objects {

using runtime::make;
using runtime::Ref;
using runtime::XML;
using P = XMLDataParser;

namespace {

// Names of the older format: every bone is also its slot, and transform values are attributes
// of the bone or frame element itself.
constexpr const char* ARMATURES = "armatures";
constexpr const char* ANIMATIONS = "animations";
constexpr const char* ARMATURE = "armature";
constexpr const char* BONE = "b";
constexpr const char* DISPLAY = "d";
constexpr const char* ANIMATION = "animation";
constexpr const char* MOVEMENT = "mov";
constexpr const char* FRAME = "f";
constexpr const char* COLOR_TRANSFORM = "colorTransform";
constexpr const char* A_FRAME_RATE = "frameRate";
constexpr const char* A_NAME = "name";
constexpr const char* A_PARENT = "parent";
constexpr const char* A_TYPE = "isArmature";
constexpr const char* A_DURATION = "dr";
constexpr const char* A_FADE_IN_TIME = "to";
constexpr const char* A_DURATION_TWEEN = "drTW";
constexpr const char* A_LOOP = "lp";
constexpr const char* A_SCALE = "sc";
constexpr const char* A_OFFSET = "dl";
constexpr const char* A_EVENT = "evt";
constexpr const char* A_SOUND = "sd";
constexpr const char* A_TWEEN_EASING = "twE";
constexpr const char* A_TWEEN_ROTATE = "twR";
// Same text as MOVEMENT, but this one names an attribute of a frame and the other a child element,
// so the two lookups do not meet.
constexpr const char* A_ACTION = "mov";
constexpr const char* A_VISIBLE = "visible";
constexpr const char* A_DISPLAY_INDEX = "dI";
constexpr const char* A_Z_ORDER = "z";
constexpr const char* A_X = "x";
constexpr const char* A_Y = "y";
constexpr const char* A_SKEW_X = "kX";
constexpr const char* A_SKEW_Y = "kY";
constexpr const char* A_SCALE_X = "cX";
constexpr const char* A_SCALE_Y = "cY";
constexpr const char* A_PIVOT_X = "pX";
constexpr const char* A_PIVOT_Y = "pY";
constexpr const char* A_ALPHA_OFFSET = "a";
constexpr const char* A_RED_OFFSET = "r";
constexpr const char* A_GREEN_OFFSET = "g";
constexpr const char* A_BLUE_OFFSET = "b";
constexpr const char* A_ALPHA_MULTIPLIER = "aM";
constexpr const char* A_RED_MULTIPLIER = "rM";
constexpr const char* A_GREEN_MULTIPLIER = "gM";
constexpr const char* A_BLUE_MULTIPLIER = "bM";

uint32_t unsignedOf(const XML& xml, const char* name) {
  return runtime::toUint32(P::number(xml, name));
}

// Takes the element by reference since the values sit on the bone or frame itself, so there is no
// missing-element case as in XMLDataParser::parseTransform. Skew angles are converted from degrees
// to radians.
void parseTransform(const XML& xml, BoneTransform* transform, platform::geom::Point* pivot) {
  if (transform) {
    transform->x = P::number(xml, A_X);
    transform->y = P::number(xml, A_Y);
    transform->skewX = P::number(xml, A_SKEW_X) * ConstValues::ANGLE_TO_RADIAN;
    transform->skewY = P::number(xml, A_SKEW_Y) * ConstValues::ANGLE_TO_RADIAN;
    transform->scaleX = P::number(xml, A_SCALE_X);
    transform->scaleY = P::number(xml, A_SCALE_Y);
  }
  if (pivot) pivot->setTo(P::number(xml, A_PIVOT_X), P::number(xml, A_PIVOT_Y));
}

Ref<BoneData> parseBoneData(const XML& boneXML) {
  auto bone = make<BoneData>();
  bone->name = boneXML.attribute(A_NAME);
  bone->parent = boneXML.attribute(A_PARENT);
  parseTransform(boneXML, bone->global.get(), nullptr);
  bone->transform->copy(*bone->global);
  return bone;
}

Ref<DisplayData> parseDisplayData(const XML& displayXML, SkeletonData& data) {
  auto display = make<DisplayData>();
  display->name = displayXML.attribute(A_NAME);
  // Only a value of 1 makes a nested armature; an absent attribute reads as 0 and gives an image.
  display->type = unsignedOf(displayXML, A_TYPE) == 1 ? DisplayData::ARMATURE : DisplayData::IMAGE;
  // The position comes from the first frame that shows the display.
  display->transform->x = std::nan("");
  // NaN in x is the marker that formatDisplayTransformXYAndTimelinePivot tests for a position not
  // yet taken; y is set alongside but not tested.
  display->transform->y = std::nan("");
  display->pivot = data.addSubTexturePivot(P::number(displayXML, A_PIVOT_X),
                                           P::number(displayXML, A_PIVOT_Y), display->name);
  return display;
}

Ref<SlotData> parseSlotData(const XML& boneXML, SkeletonData& data) {
  auto slot = make<SlotData>();
  slot->name = boneXML.attribute(A_NAME);
  slot->parent = slot->name;
  slot->zOrder = P::number(boneXML, A_Z_ORDER);
  for (const Ref<XML>& display : P::children(boneXML, DISPLAY))
    slot->addDisplayData(parseDisplayData(*display, data));
  return slot;
}

// Goes through the same bone elements as parseArmatureData and makes one slot of each, so an old
// armature gets exactly one skin, whose name is not set here.
Ref<SkinData> parseSkinData(const XML& armatureXML, SkeletonData& data) {
  auto skin = make<SkinData>();
  for (const Ref<XML>& bone : P::children(armatureXML, BONE))
    skin->addSlotData(parseSlotData(*bone, data));
  return skin;
}

Ref<ArmatureData> parseArmatureData(const XML& armatureXML, SkeletonData& data) {
  auto armature = make<ArmatureData>();
  armature->name = armatureXML.attribute(A_NAME);
  for (const Ref<XML>& bone : P::children(armatureXML, BONE))
    armature->addBoneData(parseBoneData(*bone));
  armature->addSkinData(parseSkinData(armatureXML, data));
  // Needs the bones and the skin in place; the clips follow later from parseOldXMLData, when this
  // armature has been transformed and sorted.
  SkeletonDataUtil::transformArmatureData(*armature);
  armature->sortBoneDataList();
  return armature;
}

void parseFrame(const XML& frameXML, Frame& frame, uint32_t frameRate) {
  // Both operands are unsigned integers, so without the cast 12 frames at rate 24 would give 0
  // instead of 0.5.
  frame.duration = static_cast<double>(unsignedOf(frameXML, A_DURATION)) / frameRate;
  frame.action = frameXML.attribute(A_ACTION);
  frame.event = frameXML.attribute(A_EVENT);
  frame.sound = frameXML.attribute(A_SOUND);
}

Ref<Frame> parseMainFrame(const XML& frameXML, uint32_t frameRate) {
  auto frame = make<Frame>();
  parseFrame(frameXML, *frame, frameRate);
  return frame;
}

Ref<Frame> parseTransformFrame(const XML& frameXML, uint32_t frameRate) {
  auto frame = make<TransformFrame>();
  parseFrame(frameXML, *frame, frameRate);
  // A missing attribute means visible; when present, any value other than 1 hides the frame.
  frame->visible = !frameXML.hasAttribute(A_VISIBLE) || unsignedOf(frameXML, A_VISIBLE) == 1;
  frame->tweenEasing = P::number(frameXML, A_TWEEN_EASING);
  frame->tweenRotate = P::integer(frameXML, A_TWEEN_ROTATE);
  frame->displayIndex = P::integer(frameXML, A_DISPLAY_INDEX);
  // Unlike in the newer format, an absent z-order becomes 0 here and not NaN.
  frame->zOrder = P::integer(frameXML, A_Z_ORDER);
  parseTransform(frameXML, frame->global.get(), frame->pivot.get());
  frame->transform->copy(*frame->global);
  // Pivots are stored negated.
  frame->pivot->setTo(-frame->pivot->x, -frame->pivot->y);
  if (Ref<XML> color = P::firstChild(frameXML, COLOR_TRANSFORM)) {
    frame->color = make<platform::geom::ColorTransform>(
        P::integer(*color, A_RED_MULTIPLIER) * 0.01, P::integer(*color, A_GREEN_MULTIPLIER) * 0.01,
        P::integer(*color, A_BLUE_MULTIPLIER) * 0.01, P::integer(*color, A_ALPHA_MULTIPLIER) * 0.01,
        P::integer(*color, A_RED_OFFSET), P::integer(*color, A_GREEN_OFFSET),
        P::integer(*color, A_BLUE_OFFSET), P::integer(*color, A_ALPHA_OFFSET));
  }
  return frame;
}

// The offset is the delay turned round the cycle: 0.25 gives 0.75, 0 gives fmod(1, 1) = 0, and
// 1.25 gives −0.25, which setOffset wraps to 0.75.
Ref<TransformTimeline> parseTransformTimeline(const XML& timelineXML, double duration,
                                              uint32_t frameRate) {
  auto timeline = make<TransformTimeline>();
  timeline->setDuration(duration);
  // FRAME is passed because the default element name of parseTimeline belongs to the newer format;
  // the duration set above lets the last frame reach the end.
  P::parseTimeline(timelineXML, *timeline, &parseTransformFrame, frameRate, FRAME);
  timeline->setScale(P::number(timelineXML, A_SCALE));
  // A delay d becomes the phase 1 − d.
  timeline->setOffset(std::fmod(1 - P::number(timelineXML, A_OFFSET), 1.0));
  return timeline;
}

// Each display takes its position from the first frame that shows it; every frame's pivot
// becomes relative to that position.
void formatDisplayTransformXYAndTimelinePivot(const SlotData* slotData,
                                              const TransformTimeline& timeline) {
  // A timeline may name a bone that has no slot in the skin; its pivots then stay as read.
  if (!slotData) return;
  const auto& displays = slotData->displayDataList();
  for (const Ref<Frame>& f : timeline.frameList()) {
    // The cast holds because parseTransformTimeline fills these timelines only with frames made by
    // parseTransformFrame.
    auto& frame = static_cast<TransformFrame&>(*f);
    // A frame that shows nothing, or a display the slot lacks, keeps its pivot as read.
    if (frame.displayIndex < 0 || static_cast<size_t>(frame.displayIndex) >= displays.size())
      continue;
    BoneTransform& position = *displays[frame.displayIndex]->transform;
    // With stored pivots (10, 4) and then (12, 5) for one display, the position becomes (10, 4)
    // and the pivots (0, 0) and (2, 1). The display belongs to the armature's skin, so its
    // position carries over to later timelines and clips, and the first clip read that shows it
    // decides.
    if (std::isnan(position.x)) {
      position.x = frame.pivot->x;
      position.y = frame.pivot->y;
    }
    frame.pivot->x -= position.x;
    frame.pivot->y -= position.y;
  }
}

Ref<AnimationData> parseAnimationData(const XML& movXML, const ArmatureData& armatureData,
                                      uint32_t frameRate) {
  auto clip = make<AnimationData>();
  clip->name = movXML.attribute(A_NAME);
  clip->frameRate = frameRate;
  // The flag is mapped the other way round: 1 gives 0, and any other value, or none, gives 1.
  clip->loop = unsignedOf(movXML, A_LOOP) == 1 ? 0 : 1;
  clip->setFadeInTime(static_cast<double>(unsignedOf(movXML, A_FADE_IN_TIME)) / frameRate);
  clip->setDuration(static_cast<double>(unsignedOf(movXML, A_DURATION)) / frameRate);
  const double tweenDuration = P::optionalNumber(movXML, A_DURATION_TWEEN);
  // The scale is the tween length over the clip length, so the clip's duration has to be set
  // first. The frame rate cancels out: 20 frames over 10 give 2. Without the attribute the scale
  // is 1.
  clip->setScale(std::isnan(tweenDuration) ? 1 : tweenDuration / frameRate / clip->duration());
  clip->tweenEasing = P::optionalNumber(movXML, A_TWEEN_EASING);
  P::parseTimeline(movXML, *clip, &parseMainFrame, frameRate, FRAME);

  const auto& skins = armatureData.skinDataList();
  const SkinData* skin = skins.empty() ? nullptr : skins.front().get();
  for (const Ref<XML>& bone : P::children(movXML, BONE)) {
    const std::string name = bone->attribute(A_NAME);
    Ref<TransformTimeline> timeline = parseTransformTimeline(*bone, clip->duration(), frameRate);
    clip->addTimeline(timeline, name);
    if (skin) formatDisplayTransformXYAndTimelinePivot(skin->getSlotData(name).get(), *timeline);
  }
  SkeletonDataUtil::addHideTimeline(*clip, armatureData);
  SkeletonDataUtil::transformAnimationData(*clip, armatureData);
  return clip;
}

}  // namespace

Ref<SkeletonData> parseOldXMLData(const XML& rawData) {
  const uint32_t frameRate = unsignedOf(rawData, A_FRAME_RATE);
  auto data = make<SkeletonData>();
  data->name = rawData.attribute(A_NAME);
  for (const Ref<XML>& section : P::children(rawData, ARMATURES))
    for (const Ref<XML>& armature : P::children(*section, ARMATURE))
      data->addArmatureData(parseArmatureData(*armature, *data));
  for (const Ref<XML>& section : P::children(rawData, ANIMATIONS)) {
    for (const Ref<XML>& animation : P::children(*section, ANIMATION)) {
      // Animations refer to their armature by name, so all armature sections are read first; an
      // animation with no matching armature is skipped.
      Ref<ArmatureData> armature = data->getArmatureData(animation->attribute(A_NAME));
      if (!armature) continue;
      for (const Ref<XML>& mov : P::children(*animation, MOVEMENT))
        armature->addAnimationData(parseAnimationData(*mov, *armature, frameRate));
    }
  }
  return data;
}

}  // namespace bones::objects
