#pragma once

#include <cstdint>
#include <functional>

#include "bones/objects/AnimationData.h"
#include "bones/objects/ArmatureData.h"
#include "bones/objects/SkeletonData.h"
#include "bones/objects/TransformFrame.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Value.h"

namespace bones::objects {

// Reads skeleton data of version "2.3" in decoded object form: the XML form's elements as
// dictionaries, repeated children as arrays under the element name. Absent keys read as null
// text and NaN numbers where the XML form reads "" and 0.
class ObjectDataParser {
 public:
  using FrameParser = std::function<runtime::Ref<Frame>(const runtime::Value&, uint32_t)>;

  static runtime::Ref<runtime::DynamicObject> parseTextureAtlasData(const runtime::Value& rawData,
                                                                    double scale = 1);
  // ArgumentError for missing data; Error "Nonsupport version!" for any version but "2.3".
  static runtime::Ref<SkeletonData> parseSkeletonData(const runtime::Value& rawData);
  static runtime::Ref<ArmatureData> parseArmatureData(const runtime::Value& armatureObject,
                                                      SkeletonData& data, uint32_t frameRate);
  static runtime::Ref<BoneData> parseBoneData(const runtime::Value& boneObject);
  static runtime::Ref<SkinData> parseSkinData(const runtime::Value& skinObject, SkeletonData& data);
  static runtime::Ref<SlotData> parseSlotData(const runtime::Value& slotObject, SkeletonData& data);
  static runtime::Ref<DisplayData> parseDisplayData(const runtime::Value& displayObject,
                                                    SkeletonData& data);
  static runtime::Ref<AnimationData> parseAnimationData(const runtime::Value& animationObject,
                                                        const ArmatureData& armatureData,
                                                        uint32_t frameRate);
  static void parseTimeline(const runtime::Value& timelineObject, Timeline& timeline,
                            const FrameParser& frameParser, uint32_t frameRate);
  static runtime::Ref<TransformTimeline> parseTransformTimeline(
      const runtime::Value& timelineObject, double duration, uint32_t frameRate);
  static void parseFrame(const runtime::Value& frameObject, Frame& frame, uint32_t frameRate);
  static runtime::Ref<Frame> parseMainFrame(const runtime::Value& frameObject, uint32_t frameRate);
  static runtime::Ref<TransformFrame> parseTransformFrame(const runtime::Value& frameObject,
                                                          uint32_t frameRate);
  static void parseTransform(const runtime::Value& transformObject, BoneTransform* transform,
                             platform::geom::Point* pivot = nullptr);
};

}  // namespace bones::objects
