#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bones/objects/AnimationData.h"
#include "bones/objects/ArmatureData.h"
#include "bones/objects/SkeletonData.h"
#include "bones/objects/TransformFrame.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/formats/XML.h"

namespace bones::objects {

// Reads skeleton data of version "2.3" in XML form (older versions go to `parseOldXMLData`)
// and the texture-atlas data beside it.
class XMLDataParser {
 public:
  using FrameParser = std::function<runtime::Ref<Frame>(const runtime::XML&, uint32_t)>;

  // Region name → Rectangle, with the atlas name under "__name".
  static runtime::Ref<runtime::DynamicObject> parseTextureAtlasData(const runtime::XML& rawData,
                                                                    double scale = 1);
  // ArgumentError for null; Error "Nonsupport version!" for an unknown version.
  static runtime::Ref<SkeletonData> parseSkeletonData(const runtime::Ref<runtime::XML>& rawData);
  static runtime::Ref<ArmatureData> parseArmatureData(const runtime::XML& armatureXML,
                                                      SkeletonData& data, uint32_t frameRate);
  static runtime::Ref<BoneData> parseBoneData(const runtime::XML& boneXML);
  static runtime::Ref<SkinData> parseSkinData(const runtime::XML& skinXML, SkeletonData& data);
  static runtime::Ref<SlotData> parseSlotData(const runtime::XML& slotXML, SkeletonData& data);
  static runtime::Ref<DisplayData> parseDisplayData(const runtime::XML& displayXML,
                                                    SkeletonData& data);
  static runtime::Ref<AnimationData> parseAnimationData(const runtime::XML& animationXML,
                                                        const ArmatureData& armatureData,
                                                        uint32_t frameRate);
  // Lays the `frameElement` children out as the timeline's frames.
  static void parseTimeline(const runtime::XML& timelineXML, Timeline& timeline,
                            const FrameParser& frameParser, uint32_t frameRate,
                            const char* frameElement = "frame");
  static runtime::Ref<TransformTimeline> parseTransformTimeline(const runtime::XML& timelineXML,
                                                                double duration,
                                                                uint32_t frameRate);
  static void parseFrame(const runtime::XML& frameXML, Frame& frame, uint32_t frameRate);
  static runtime::Ref<Frame> parseMainFrame(const runtime::XML& frameXML, uint32_t frameRate);
  static runtime::Ref<TransformFrame> parseTransformFrame(const runtime::XML& frameXML,
                                                          uint32_t frameRate);
  static void parseTransform(const runtime::XML* transformXML, BoneTransform* transform,
                             platform::geom::Point* pivot = nullptr);

  // Attribute conversions: absent text is "", an absent number 0, an absent optional number NaN.
  static double number(const runtime::XML& xml, const char* name);
  static int32_t integer(const runtime::XML& xml, const char* name);
  static double optionalNumber(const runtime::XML& xml, const char* name);
  // The child elements of that name in document order (a copy: the query's list is temporary).
  static std::vector<runtime::Ref<runtime::XML>> children(const runtime::XML& xml,
                                                          const char* name);
  // The first child element of that name, or null.
  static runtime::Ref<runtime::XML> firstChild(const runtime::XML& xml, const char* name);
};

}  // namespace bones::objects
