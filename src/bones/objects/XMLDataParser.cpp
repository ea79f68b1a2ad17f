/*
 * Turns skeleton XML into a model of armatures, bones, skins, slots, displays and clips, and atlas
 * XML into named rectangles. parseSkeletonData checks the version, hands older data to
 * parseOldXMLData, and otherwise walks down the element tree, with the parse methods building
 * objects that their callers attach. Frame counts become seconds through the frame rate passed
 * down the calls. Within an armature, bones and skins must be complete before the clips are read,
 * since the clips are finished against that armature.
 */
#include "bones/objects/XMLDataParser.h"

#include <array>
#include <cmath>
#include <string_view>

#include "bones/objects/ConstValues.h"
#include "bones/objects/SkeletonDataUtil.h"
#include "bones/objects/layFrames.h"
#include "bones/objects/parseOldXMLData.h"
#include "platform/geom/Rectangle.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"
#include "runtime/formats/XMLList.h"

namespace bones::objects {

using C = ConstValues;
using runtime::make;
using runtime::Ref;
using runtime::XML;

namespace {

bool isOldVersion(std::string_view version) {
  // Versions are compared as whole strings, so "2.1" and "2.1.1" need separate entries, and a
  // spelling such as "2.10" matches nothing and ends in the unsupported-version error of
  // parseSkeletonData.
  constexpr std::array<std::string_view, 6> kOld = {"1.5", "2.0", "2.1", "2.1.1", "2.1.2", "2.2"};
  for (std::string_view v : kOld)
    if (v == version) return true;
  return false;
}

}  // namespace

double XMLDataParser::number(const XML& xml, const char* name) {
  return runtime::toNumber(xml.attribute(name));
}

int32_t XMLDataParser::integer(const XML& xml, const char* name) {
  return runtime::toInt32(number(xml, name));
}

// Presence is tested first because number turns an absent attribute into 0; NaN lets a caller tell
// an unset value from a real 0.
double XMLDataParser::optionalNumber(const XML& xml, const char* name) {
  return xml.hasAttribute(name) ? number(xml, name) : std::nan("");
}

std::vector<Ref<XML>> XMLDataParser::children(const XML& xml, const char* name) {
  return xml.elements(name)->items();
}

Ref<XML> XMLDataParser::firstChild(const XML& xml, const char* name) {
  return xml.elements(name)->at(0);
}

Ref<runtime::DynamicObject> XMLDataParser::parseTextureAtlasData(const XML& rawData, double scale) {
  auto atlas = make<runtime::DynamicObject>();
  atlas->set("__name", rawData.attribute(C::A_NAME));
  for (const Ref<XML>& sub : children(rawData, C::SUB_TEXTURE)) {
    // Coordinates are converted to integers before the division, so the scaled region may still be
    // fractional: x 101 at scale 2 gives 50.5.
    atlas->set(sub->attribute(C::A_NAME),
               make<platform::geom::Rectangle>(
                   integer(*sub, C::A_X) / scale, integer(*sub, C::A_Y) / scale,
                   integer(*sub, C::A_WIDTH) / scale, integer(*sub, C::A_HEIGHT) / scale));
  }
  return atlas;
}

Ref<SkeletonData> XMLDataParser::parseSkeletonData(const Ref<XML>& rawData) {
  if (!rawData) runtime::raise<runtime::ArgumentError>("");
  const std::string version = rawData->attribute(C::A_VERSION);
  if (isOldVersion(version)) return parseOldXMLData(*rawData);
  if (version != "2.3") runtime::raise("Nonsupport version!");

  const auto frameRate = static_cast<uint32_t>(integer(*rawData, C::A_FRAME_RATE));
  auto data = make<SkeletonData>();
  data->name = rawData->attribute(C::A_NAME);
  for (const Ref<XML>& armature : children(*rawData, C::ARMATURE))
    data->addArmatureData(parseArmatureData(*armature, *data, frameRate));
  return data;
}

Ref<ArmatureData> XMLDataParser::parseArmatureData(const XML& armatureXML, SkeletonData& data,
                                                   uint32_t frameRate) {
  auto armature = make<ArmatureData>();
  armature->name = armatureXML.attribute(C::A_NAME);
  for (const Ref<XML>& bone : children(armatureXML, C::BONE))
    armature->addBoneData(parseBoneData(*bone));
  for (const Ref<XML>& skin : children(armatureXML, C::SKIN))
    armature->addSkinData(parseSkinData(*skin, data));
  // Runs once all bones and skins are attached, and before the clips, which are processed against
  // the finished armature.
  SkeletonDataUtil::transformArmatureData(*armature);
  armature->sortBoneDataList();
  for (const Ref<XML>& clip : children(armatureXML, C::ANIMATION))
    armature->addAnimationData(parseAnimationData(*clip, *armature, frameRate));
  return armature;
}

Ref<BoneData> XMLDataParser::parseBoneData(const XML& boneXML) {
  auto bone = make<BoneData>();
  bone->name = boneXML.attribute(C::A_NAME);
  bone->parent = boneXML.attribute(C::A_PARENT);
  bone->length = number(boneXML, C::A_LENGTH);
  // A bone without a transform element keeps its default global values, because parseTransform
  // ignores null. The temporary Ref from firstChild lives to the end of the statement, which keeps
  // the raw pointer valid during the call.
  parseTransform(firstChild(boneXML, C::TRANSFORM).get(), bone->global.get());
  bone->transform->copy(*bone->global);
  return bone;
}

Ref<SkinData> XMLDataParser::parseSkinData(const XML& skinXML, SkeletonData& data) {
  auto skin = make<SkinData>();
  skin->name = skinXML.attribute(C::A_NAME);
  for (const Ref<XML>& slot : children(skinXML, C::SLOT))
    skin->addSlotData(parseSlotData(*slot, data));
  return skin;
}

Ref<SlotData> XMLDataParser::parseSlotData(const XML& slotXML, SkeletonData& data) {
  auto slot = make<SlotData>();
  slot->name = slotXML.attribute(C::A_NAME);
  slot->parent = slotXML.attribute(C::A_PARENT);
  slot->zOrder = number(slotXML, C::A_Z_ORDER);
  for (const Ref<XML>& display : children(slotXML, C::DISPLAY))
    slot->addDisplayData(parseDisplayData(*display, data));
  return slot;
}

Ref<DisplayData> XMLDataParser::parseDisplayData(const XML& displayXML, SkeletonData& data) {
  auto display = make<DisplayData>();
  display->name = displayXML.attribute(C::A_NAME);
  display->type = displayXML.attribute(C::A_TYPE);
  // The pivot has to be assigned before parseTransform runs, since that call writes the
  // coordinates from the XML into this object.
  display->pivot = data.addSubTexturePivot(0, 0, display->name);
  parseTransform(firstChild(displayXML, C::TRANSFORM).get(), display->transform.get(),
                 display->pivot.get());
  return display;
}

Ref<AnimationData> XMLDataParser::parseAnimationData(const XML& animationXML,
                                                     const ArmatureData& armatureData,
                                                     uint32_t frameRate) {
  auto clip = make<AnimationData>();
  clip->name = animationXML.attribute(C::A_NAME);
  clip->frameRate = frameRate;
  clip->loop = integer(animationXML, C::A_LOOP);
  clip->setFadeInTime(number(animationXML, C::A_FADE_IN_TIME));
  // The duration must be set before any frames are laid: layFrames ends the last frame at it, and
  // the bone timelines receive it too. A length of 30 at frame rate 24 gives 1.25 seconds.
  clip->setDuration(number(animationXML, C::A_DURATION) / frameRate);
  clip->setScale(number(animationXML, C::A_SCALE));
  clip->tweenEasing = number(animationXML, C::A_TWEEN_EASING);
  // Reads only the frames that are direct children of the clip element; the frames of the bones
  // lie inside the timeline elements handled next.
  parseTimeline(animationXML, *clip, &parseMainFrame, frameRate);
  for (const Ref<XML>& timeline : children(animationXML, C::TIMELINE))
    clip->addTimeline(parseTransformTimeline(*timeline, clip->duration(), frameRate),
                      timeline->attribute(C::A_NAME));
  // Comes after the loop so that bones the clip does not animate can be told from those that have
  // a timeline.
  SkeletonDataUtil::addHideTimeline(*clip, armatureData);
  SkeletonDataUtil::transformAnimationData(*clip, armatureData);
  return clip;
}

void XMLDataParser::parseTimeline(const XML& timelineXML, Timeline& timeline,
                                  const FrameParser& frameParser, uint32_t frameRate,
                                  const char* frameElement) {
  // Positions are running sums of the frame durations. On a timeline of 1 second, two frames of
  // 0.25 start at 0 and 0.25, and the second is stretched to 0.75.
  layFrames(timeline, children(timelineXML, frameElement),
            [&](const Ref<XML>& frame) { return frameParser(*frame, frameRate); });
}

Ref<TransformTimeline> XMLDataParser::parseTransformTimeline(const XML& timelineXML,
                                                             double duration, uint32_t frameRate) {
  auto timeline = make<TransformTimeline>();
  timeline->setDuration(duration);
  parseTimeline(timelineXML, *timeline, &parseTransformFrame, frameRate);
  timeline->setScale(number(timelineXML, C::A_SCALE));
  timeline->setOffset(number(timelineXML, C::A_OFFSET));
  return timeline;
}

void XMLDataParser::parseFrame(const XML& frameXML, Frame& frame, uint32_t frameRate) {
  frame.duration = number(frameXML, C::A_DURATION) / frameRate;
  frame.action = frameXML.attribute(C::A_ACTION);
  frame.event = frameXML.attribute(C::A_EVENT);
  frame.sound = frameXML.attribute(C::A_SOUND);
}

Ref<Frame> XMLDataParser::parseMainFrame(const XML& frameXML, uint32_t frameRate) {
  auto frame = make<Frame>();
  parseFrame(frameXML, *frame, frameRate);
  return frame;
}

Ref<TransformFrame> XMLDataParser::parseTransformFrame(const XML& frameXML, uint32_t frameRate) {
  auto frame = make<TransformFrame>();
  parseFrame(frameXML, *frame, frameRate);
  // An absent hide attribute reads as 0, so the frame is visible unless the value is exactly 1.
  frame->visible = integer(frameXML, C::A_HIDE) != 1;
  frame->tweenEasing = number(frameXML, C::A_TWEEN_EASING);
  frame->tweenRotate = integer(frameXML, C::A_TWEEN_ROTATE);
  frame->displayIndex = integer(frameXML, C::A_DISPLAY_INDEX);
  // NaN marks a frame that sets no z-order, which stays distinct from an explicit 0.
  frame->zOrder = optionalNumber(frameXML, C::A_Z_ORDER);
  parseTransform(firstChild(frameXML, C::TRANSFORM).get(), frame->global.get(), frame->pivot.get());
  frame->transform->copy(*frame->global);
  // Multipliers are given in percent and stored as factors, 50 becoming 0.5, while offsets are
  // stored unscaled. Without the element, frame->color is not touched here.
  if (Ref<XML> color = firstChild(frameXML, C::COLOR_TRANSFORM)) {
    frame->color = make<platform::geom::ColorTransform>(
        number(*color, C::A_RED_MULTIPLIER) * 0.01, number(*color, C::A_GREEN_MULTIPLIER) * 0.01,
        number(*color, C::A_BLUE_MULTIPLIER) * 0.01, number(*color, C::A_ALPHA_MULTIPLIER) * 0.01,
        number(*color, C::A_RED_OFFSET), number(*color, C::A_GREEN_OFFSET),
        number(*color, C::A_BLUE_OFFSET), number(*color, C::A_ALPHA_OFFSET));
  }
  return frame;
}

// Either target may be null and is then skipped. When the element exists, every value of the given
// targets is overwritten, so an absent scale attribute yields 0. Skew angles arrive in degrees and
// are stored in radians.
void XMLDataParser::parseTransform(const XML* transformXML, BoneTransform* transform,
                                   platform::geom::Point* pivot) {
  if (!transformXML) return;
  if (transform) {
    transform->x = number(*transformXML, C::A_X);
    transform->y = number(*transformXML, C::A_Y);
    transform->skewX = number(*transformXML, C::A_SKEW_X) * C::ANGLE_TO_RADIAN;
    transform->skewY = number(*transformXML, C::A_SKEW_Y) * C::ANGLE_TO_RADIAN;
    transform->scaleX = number(*transformXML, C::A_SCALE_X);
    transform->scaleY = number(*transformXML, C::A_SCALE_Y);
  }
  if (pivot) pivot->setTo(number(*transformXML, C::A_PIVOT_X), number(*transformXML, C::A_PIVOT_Y));
}

}  // namespace bones::objects
