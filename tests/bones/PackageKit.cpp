/*
 * Builds the inputs for package tests in memory: a PNG, compressed text blocks, and the two joined
 * into one byte sequence. The usual path is to pass the XML constants through textBlock, then hand
 * the results to package together with an image from pngBytes. Each length follows its block, so a
 * reader has to work back from the end.
 */
#include "PackageKit.h"

#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"

namespace bones::testing {

using runtime::ByteArray;
using runtime::make;
using runtime::Ref;

Ref<ByteArray> pngBytes(int width, int height, uint32_t argb) {
  // The third argument asks for a bitmap with transparency, so the alpha part of the colour is
  // kept.
  auto bitmap = make<platform::display::BitmapData>(width, height, true, argb);
  return make<ByteArray>(platform::display::ImageCodec::encodePng(*bitmap));
}

Ref<ByteArray> textBlock(const std::string& text) {
  auto block = make<ByteArray>();
  block->writeUTFBytes(text);
  // Compression replaces the content in place, so the block's length from here on is the
  // compressed one.
  block->compress("zlib");
  return block;
}

Ref<ByteArray> package(const ByteArray& image, const ByteArray& atlasBlock,
                       const ByteArray& skeletonBlock) {
  auto bytes = make<ByteArray>();
  // The image has no length field; it is whatever comes before the atlas block.
  bytes->writeBytes(image);
  bytes->writeBytes(atlasBlock);
  // Counts the bytes of the compressed block, excluding this four-byte field itself.
  bytes->writeInt(static_cast<int32_t>(atlasBlock.length()));
  bytes->writeBytes(skeletonBlock);
  bytes->writeInt(static_cast<int32_t>(skeletonBlock.length()));
  return bytes;
}

// The data holds several awkward cases: "arm" comes before its parent "root", "lostSlot" names a
// bone that does not exist, and "hand" appears twice with different pivots, (4, 5) and (8, 9). The
// clip's own frames add up to 25 of its 30, while the timeline's add up to 30. "head" is both an
// armature and an image.
const char* const kSkeletonXml = R"(<bones version="2.3" frameRate="24" name="kid">
  <armature name="body">
    <bone name="arm" parent="root" length="20">
      <transform x="10" y="10" skX="90" skY="90" scX="1" scY="1" pX="99" pY="99"/>
    </bone>
    <bone name="root" length="5.5">
      <transform x="10" y="0" skX="90" skY="90" scX="1" scY="1"/>
    </bone>
    <skin name="default">
      <slot name="armSlot" parent="arm" z="1">
        <display name="hand" type="image">
          <transform x="1" y="2" skX="0" skY="0" scX="1" scY="1" pX="4" pY="5"/>
        </display>
        <display name="head" type="armature"/>
      </slot>
      <slot name="rootSlot" parent="root" z="0">
        <display name="hand" type="image">
          <transform x="0" y="0" skX="0" skY="0" scX="1" scY="1" pX="8" pY="9"/>
        </display>
      </slot>
      <slot name="lostSlot" parent="nobody" z="2"/>
    </skin>
    <animation name="wave" fadeInTime="0.3" duration="30" scale="2" loop="3" tweenEasing="0.5">
      <frame duration="10" action="jump" event="start" sound="boing"/>
      <frame duration="10"/>
      <frame duration="5"/>
      <timeline name="arm" scale="0.5" offset="1.25">
        <frame duration="15" hide="1" tweenEasing="NaN" tweenRotate="1" displayIndex="1" z="3">
          <transform x="10" y="10" skX="90" skY="90" scX="1" scY="1" pX="1" pY="2"/>
          <colorTransform aO="10" rO="20" gO="30" bO="40" aM="50" rM="60" gM="70" bM="80"/>
        </frame>
        <frame duration="15" hide="2">
          <transform x="10" y="20" skX="180" skY="180" scX="1" scY="1" pX="5" pY="7"/>
        </frame>
      </timeline>
    </animation>
  </armature>
  <armature name="head">
    <bone name="skull"><transform x="0" y="0" skX="0" skY="0" scX="1" scY="1"/></bone>
    <skin><slot name="skullSlot" parent="skull" z="0">
      <display name="head" type="image"><transform x="0" y="0" scX="1" scY="1" pX="3" pY="3"/></display>
    </slot></skin>
  </armature>
</bones>)";

// The region names match the image names in the skeleton text, so the two constants can be used
// together.
const char* const kAtlasXml = R"(<TextureAtlas name="kid" imagePath="kid.png">
  <SubTexture name="hand" x="0" y="0" width="16" height="16"/>
  <SubTexture name="head" x="16" y="0" width="16" height="16"/>
</TextureAtlas>)";

}  // namespace bones::testing
