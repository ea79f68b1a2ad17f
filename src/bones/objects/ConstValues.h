/*
 * Gathers in one place the strings under which skeleton and atlas values are looked up, plus the
 * factor for turning degrees into radians. The members are compile-time constants, so no instance
 * is needed. The text of each string is part of the data format: altering one means data written
 * with the old spelling no longer matches, while renaming a constant affects only the code.
 */
#pragma once

#include <numbers>

namespace bones::objects {

// Element, attribute and key names of the skeleton and atlas data (XML and object form).
class ConstValues {
 public:
  // Multiply degrees by this: 90 gives about 1.5708. Divide by it to go from radians to degrees.
  static constexpr double ANGLE_TO_RADIAN = std::numbers::pi / 180;

  static constexpr const char* BONES = "bones";
  // Same text as DisplayData::ARMATURE, which is a display's type value rather than an element
  // name; the two are separate constants, so changing one does not change the other.
  static constexpr const char* ARMATURE = "armature";
  static constexpr const char* SKIN = "skin";
  static constexpr const char* BONE = "bone";
  static constexpr const char* SLOT = "slot";
  static constexpr const char* DISPLAY = "display";
  static constexpr const char* ANIMATION = "animation";
  static constexpr const char* TIMELINE = "timeline";
  static constexpr const char* FRAME = "frame";
  static constexpr const char* TRANSFORM = "transform";
  static constexpr const char* COLOR_TRANSFORM = "colorTransform";
  // These two names start with a capital, unlike the element names above, and a case-sensitive
  // comparison depends on that.
  static constexpr const char* TEXTURE_ATLAS = "TextureAtlas";
  static constexpr const char* SUB_TEXTURE = "SubTexture";

  static constexpr const char* A_VERSION = "version";
  static constexpr const char* A_IMAGE_PATH = "imagePath";
  static constexpr const char* A_FRAME_RATE = "frameRate";
  static constexpr const char* A_NAME = "name";
  static constexpr const char* A_PARENT = "parent";
  static constexpr const char* A_LENGTH = "length";
  static constexpr const char* A_TYPE = "type";
  static constexpr const char* A_FADE_IN_TIME = "fadeInTime";
  static constexpr const char* A_DURATION = "duration";
  static constexpr const char* A_SCALE = "scale";
  static constexpr const char* A_OFFSET = "offset";
  static constexpr const char* A_LOOP = "loop";
  static constexpr const char* A_EVENT = "event";
  static constexpr const char* A_SOUND = "sound";
  static constexpr const char* A_ACTION = "action";
  static constexpr const char* A_HIDE = "hide";
  static constexpr const char* A_TWEEN_EASING = "tweenEasing";
  static constexpr const char* A_TWEEN_ROTATE = "tweenRotate";
  static constexpr const char* A_DISPLAY_INDEX = "displayIndex";
  static constexpr const char* A_Z_ORDER = "z";
  static constexpr const char* A_WIDTH = "width";
  static constexpr const char* A_HEIGHT = "height";
  static constexpr const char* A_X = "x";
  static constexpr const char* A_Y = "y";
  // From here on the keys are abbreviated, so the text cannot be derived from the constant's name:
  // the skew key is "skX", not "skewX".
  static constexpr const char* A_SKEW_X = "skX";
  static constexpr const char* A_SKEW_Y = "skY";
  static constexpr const char* A_SCALE_X = "scX";
  static constexpr const char* A_SCALE_Y = "scY";
  static constexpr const char* A_PIVOT_X = "pX";
  static constexpr const char* A_PIVOT_Y = "pY";
  // Colour keys pair a channel letter with O for offset or M for multiplier, so "aO" and "aM"
  // differ only in the last letter.
  static constexpr const char* A_ALPHA_OFFSET = "aO";
  static constexpr const char* A_RED_OFFSET = "rO";
  static constexpr const char* A_GREEN_OFFSET = "gO";
  static constexpr const char* A_BLUE_OFFSET = "bO";
  static constexpr const char* A_ALPHA_MULTIPLIER = "aM";
  static constexpr const char* A_RED_MULTIPLIER = "rM";
  static constexpr const char* A_GREEN_MULTIPLIER = "gM";
  static constexpr const char* A_BLUE_MULTIPLIER = "bM";
};

}  // namespace bones::objects
