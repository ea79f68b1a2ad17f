/*
 * Builds the runtime skeleton objects from decoded dictionaries. parseSkeletonData checks the
 * input, then descends through armatures to bones, skins, slots, displays and clips, handing one
 * frame rate down so that durations given in frames become seconds. Poses are first stored as
 * read, in armature space; SkeletonDataUtil then makes them relative, which is why an armature's
 * bones and skins must be complete before its clips are parsed. Displays also register their
 * pivots in the SkeletonData that is passed along.
 */
#include "bones/objects/ObjectDataParser.h"

#include <cmath>
#include <string>
#include <vector>

#include "bones/objects/ConstValues.h"
#include "bones/objects/SkeletonDataUtil.h"
#include "bones/objects/layFrames.h"
#include "platform/geom/Rectangle.h"
#include "runtime/core/Array.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"

namespace bones::objects {

using C = ConstValues;
using runtime::make;
using runtime::Ref;
using runtime::Value;

namespace {

// A key of a dictionary; reading a key of null is the null-reference error.
Value get(const Value& object, const char* key) {
  if (object.isNullish()) runtime::throwNullReference();
  // A value that is neither null nor an object, such as a number, has no keys and gives an empty
  // Value instead of an error.
  return object.isObject() ? object.asObject()->getProperty(key) : Value();
}

// Tells a key that is present with a null value from one that is absent, which get cannot do;
// parseTransformFrame depends on that difference.
bool hasKey(const Value& object, const char* key) {
  if (object.isNullish()) runtime::throwNullReference();
  return object.isObject() && object.asObject()->hasProperty(key);
}

// Null and absent text are empty.
std::string text(const Value& object, const char* key) {
  Value v = get(object, key);
  return v.isNullish() ? std::string() : v.toString();
}

double number(const Value& object, const char* key) {
  return get(object, key).toNumber();
}

int32_t integer(const Value& object, const char* key) {
  return runtime::toInt32(number(object, key));
}

// The entries of an array under the key; anything else gives none.
std::vector<Value> items(const Value& object, const char* key) {
  // A single child stored directly as a dictionary is not an Array, so it gives no entries. The
  // entries are copied out, so callers loop over their own list.
  Value v = get(object, key);
  auto* array = v.as<runtime::Array>();
  if (!array) return {};
  std::vector<Value> result;
  for (uint32_t i = 0; i < array->length(); ++i) result.push_back(array->get(i));
  return result;
}

}  // namespace

// Maps each sub-texture name to its rectangle, with the atlas's own name stored beside them under
// "__name". Coordinates are cut to integers first and then divided as doubles, so a width of 101
// at scale 2 gives 50.5.
Ref<runtime::DynamicObject> ObjectDataParser::parseTextureAtlasData(const Value& rawData,
                                                                    double scale) {
  auto atlas = make<runtime::DynamicObject>();
  atlas->set("__name", get(rawData, C::A_NAME));
  for (const Value& sub : items(rawData, C::SUB_TEXTURE)) {
    atlas->set(text(sub, C::A_NAME),
               make<platform::geom::Rectangle>(
                   integer(sub, C::A_X) / scale, integer(sub, C::A_Y) / scale,
                   integer(sub, C::A_WIDTH) / scale, integer(sub, C::A_HEIGHT) / scale));
  }
  return atlas;
}

// Rejects falsy data before any key is read, so missing input raises ArgumentError and not the
// null-reference error of get.
Ref<SkeletonData> ObjectDataParser::parseSkeletonData(const Value& rawData) {
  if (!rawData.toBoolean()) runtime::raise<runtime::ArgumentError>("");
  // The version is compared as text, so it must convert to exactly "2.3".
  if (text(rawData, C::A_VERSION) != "2.3") runtime::raise("Nonsupport version!");
  const auto frameRate = static_cast<uint32_t>(integer(rawData, C::A_FRAME_RATE));
  auto data = make<SkeletonData>();
  data->name = text(rawData, C::A_NAME);
  // The armature parser receives the SkeletonData still being filled, because displays deep inside
  // it add their pivots there.
  for (const Value& armature : items(rawData, C::ARMATURE))
    data->addArmatureData(parseArmatureData(armature, *data, frameRate));
  return data;
}

// The order of steps matters: bones, skins, relative bind poses, then clips. Clip parsing reads
// the bone list, the bind poses and the slots' draw order.
Ref<ArmatureData> ObjectDataParser::parseArmatureData(const Value& armatureObject,
                                                      SkeletonData& data, uint32_t frameRate) {
  auto armature = make<ArmatureData>();
  armature->name = text(armatureObject, C::A_NAME);
  for (const Value& bone : items(armatureObject, C::BONE))
    armature->addBoneData(parseBoneData(bone));
  for (const Value& skin : items(armatureObject, C::SKIN))
    armature->addSkinData(parseSkinData(skin, data));
  // Runs once all bones are present, since a child may be listed before its parent. It must also
  // precede the clips, whose key frames have the relative bind pose subtracted from them.
  SkeletonDataUtil::transformArmatureData(*armature);
  armature->sortBoneDataList();
  for (const Value& clip : items(armatureObject, C::ANIMATION))
    armature->addAnimationData(parseAnimationData(clip, *armature, frameRate));
  return armature;
}

// Reads the bind pose in armature space into global; the pose relative to the parent can't be
// computed here because the parent may not have been read yet.
Ref<BoneData> ObjectDataParser::parseBoneData(const Value& boneObject) {
  auto bone = make<BoneData>();
  bone->name = text(boneObject, C::A_NAME);
  bone->parent = text(boneObject, C::A_PARENT);
  const double length = number(boneObject, C::A_LENGTH);
  // An absent length reads as NaN and would spread through later arithmetic, so it becomes 0.
  bone->length = std::isnan(length) ? 0 : length;
  parseTransform(get(boneObject, C::TRANSFORM), bone->global.get());
  // This copy is the final value for a bone with no parent or with a parent name that is not
  // found, since transformArmatureData skips those.
  bone->transform->copy(*bone->global);
  return bone;
}

Ref<SkinData> ObjectDataParser::parseSkinData(const Value& skinObject, SkeletonData& data) {
  auto skin = make<SkinData>();
  skin->name = text(skinObject, C::A_NAME);
  for (const Value& slot : items(skinObject, C::SLOT)) skin->addSlotData(parseSlotData(slot, data));
  return skin;
}

// Displays are added in file order, which matters because key frames refer to them by index.
Ref<SlotData> ObjectDataParser::parseSlotData(const Value& slotObject, SkeletonData& data) {
  auto slot = make<SlotData>();
  slot->name = text(slotObject, C::A_NAME);
  slot->parent = text(slotObject, C::A_PARENT);
  slot->zOrder = number(slotObject, C::A_Z_ORDER);
  for (const Value& display : items(slotObject, C::DISPLAY))
    slot->addDisplayData(parseDisplayData(display, data));
  return slot;
}

Ref<DisplayData> ObjectDataParser::parseDisplayData(const Value& displayObject,
                                                    SkeletonData& data) {
  auto display = make<DisplayData>();
  display->name = text(displayObject, C::A_NAME);
  display->type = text(displayObject, C::A_TYPE);
  // The pivot is the Point that SkeletonData keeps for this name, so displays with the same name
  // share it. It is reset to (0, 0) here and then moved by parseTransform, so the display read
  // last decides its position, and one without a transform leaves it at (0, 0).
  display->pivot = data.addSubTexturePivot(0, 0, display->name);
  parseTransform(get(displayObject, C::TRANSFORM), display->transform.get(), display->pivot.get());
  return display;
}

// Reads one clip with its main frames and bone timelines, then makes the key frames relative. The
// armature must already have its skins and its relative bind poses.
Ref<AnimationData> ObjectDataParser::parseAnimationData(const Value& animationObject,
                                                        const ArmatureData& armatureData,
                                                        uint32_t frameRate) {
  auto clip = make<AnimationData>();
  clip->name = text(animationObject, C::A_NAME);
  clip->frameRate = frameRate;
  clip->loop = integer(animationObject, C::A_LOOP);
  clip->setFadeInTime(number(animationObject, C::A_FADE_IN_TIME));
  // The length is given in frames: 12 at a rate of 24 gives 0.5 seconds. An absent length is NaN,
  // which setDuration turns into 0.
  clip->setDuration(number(animationObject, C::A_DURATION) / frameRate);
  clip->setScale(number(animationObject, C::A_SCALE));
  const Value easing = get(animationObject, C::A_TWEEN_EASING);
  // Null and absent both give NaN here, unlike in parseTransformFrame, where an absent key keeps
  // the frame's default.
  clip->tweenEasing = easing.isNullish() ? std::nan("") : easing.toNumber();
  parseTimeline(animationObject, *clip, &parseMainFrame, frameRate);
  // Each timeline takes the clip's length in seconds, so the clip's duration has to be set before
  // this loop.
  for (const Value& timeline : items(animationObject, C::TIMELINE))
    clip->addTimeline(parseTransformTimeline(timeline, clip->duration(), frameRate),
                      text(timeline, C::A_NAME));
  // Must come before transformAnimationData. A parent bone with an empty timeline counts as
  // resting in its bind pose, whereas a parent with no timeline at all would make its children
  // skip the parent step and stay in armature space.
  SkeletonDataUtil::addHideTimeline(*clip, armatureData);
  SkeletonDataUtil::transformAnimationData(*clip, armatureData);
  return clip;
}

// Shared by clips and bone timelines; the callback decides which kind of frame is built, and the
// lambda binds the frame rate to it.
void ObjectDataParser::parseTimeline(const Value& timelineObject, Timeline& timeline,
                                     const FrameParser& frameParser, uint32_t frameRate) {
  layFrames(timeline, items(timelineObject, C::FRAME),
            [&](const Value& frame) { return frameParser(frame, frameRate); });
}

// The frames must be TransformFrame objects, because SkeletonDataUtil casts them to that type
// without a check; passing parseTransformFrame here ensures it.
Ref<TransformTimeline> ObjectDataParser::parseTransformTimeline(const Value& timelineObject,
                                                                double duration,
                                                                uint32_t frameRate) {
  auto timeline = make<TransformTimeline>();
  timeline->setDuration(duration);
  parseTimeline(timelineObject, *timeline, &parseTransformFrame, frameRate);
  timeline->setScale(number(timelineObject, C::A_SCALE));
  timeline->setOffset(number(timelineObject, C::A_OFFSET));
  return timeline;
}

// Fills the fields common to both frame kinds. The duration goes from frames to seconds, so 6 at a
// rate of 24 gives 0.25.
void ObjectDataParser::parseFrame(const Value& frameObject, Frame& frame, uint32_t frameRate) {
  frame.duration = number(frameObject, C::A_DURATION) / frameRate;
  frame.action = text(frameObject, C::A_ACTION);
  frame.event = text(frameObject, C::A_EVENT);
  frame.sound = text(frameObject, C::A_SOUND);
}

Ref<Frame> ObjectDataParser::parseMainFrame(const Value& frameObject, uint32_t frameRate) {
  auto frame = make<Frame>();
  parseFrame(frameObject, *frame, frameRate);
  return frame;
}

Ref<TransformFrame> ObjectDataParser::parseTransformFrame(const Value& frameObject,
                                                          uint32_t frameRate) {
  auto frame = make<TransformFrame>();
  parseFrame(frameObject, *frame, frameRate);
  // Only a value that converts to exactly 1 hides the bone; any other number leaves it visible.
  frame->visible = integer(frameObject, C::A_HIDE) != 1;
  // Three cases: an absent key keeps the default 0, which is linear; a null value gives NaN, which
  // means no tween; a number is the easing strength.
  if (hasKey(frameObject, C::A_TWEEN_EASING)) {
    const Value easing = get(frameObject, C::A_TWEEN_EASING);
    frame->tweenEasing = easing.isNullish() ? std::nan("") : easing.toNumber();
  }
  frame->tweenRotate = integer(frameObject, C::A_TWEEN_ROTATE);
  frame->displayIndex = integer(frameObject, C::A_DISPLAY_INDEX);
  // An absent order stays NaN, which marks it as not given and survives the later subtraction of
  // the slot's order.
  frame->zOrder = number(frameObject, C::A_Z_ORDER);
  parseTransform(get(frameObject, C::TRANSFORM), frame->global.get(), frame->pivot.get());
  // A starting value only; transformAnimationData rebuilds transform from global, so global has to
  // keep the pose as read.
  frame->transform->copy(*frame->global);
  const Value color = get(frameObject, C::COLOR_TRANSFORM);
  // Multipliers are percentages, so 50 becomes 0.5, while offsets are taken as they are. Without
  // this entry color stays null, meaning unchanged.
  if (color.toBoolean()) {
    frame->color = make<platform::geom::ColorTransform>(
        number(color, C::A_RED_MULTIPLIER) * 0.01, number(color, C::A_GREEN_MULTIPLIER) * 0.01,
        number(color, C::A_BLUE_MULTIPLIER) * 0.01, number(color, C::A_ALPHA_MULTIPLIER) * 0.01,
        number(color, C::A_RED_OFFSET), number(color, C::A_GREEN_OFFSET),
        number(color, C::A_BLUE_OFFSET), number(color, C::A_ALPHA_OFFSET));
  }
  return frame;
}

// Fills whichever targets are given; either pointer may be null. A missing transform leaves both
// targets as they were, so new objects keep their defaults.
void ObjectDataParser::parseTransform(const Value& transformObject, BoneTransform* transform,
                                      platform::geom::Point* pivot) {
  if (!transformObject.toBoolean()) return;
  if (transform) {
    transform->x = number(transformObject, C::A_X);
    transform->y = number(transformObject, C::A_Y);
    // Skews are converted to radians on reading, because the later steps wrap and add turns in
    // that unit.
    transform->skewX = number(transformObject, C::A_SKEW_X) * C::ANGLE_TO_RADIAN;
    transform->skewY = number(transformObject, C::A_SKEW_Y) * C::ANGLE_TO_RADIAN;
    transform->scaleX = number(transformObject, C::A_SCALE_X);
    transform->scaleY = number(transformObject, C::A_SCALE_Y);
  }
  if (pivot)
    pivot->setTo(number(transformObject, C::A_PIVOT_X), number(transformObject, C::A_PIVOT_Y));
}

}  // namespace bones::objects
