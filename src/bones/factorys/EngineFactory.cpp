/*
 * Supplies the GPU pieces the base factory builds with: an atlas from a decoded package image, an
 * armature on a new sprite, a slot with its display bridge and an image for one texture. Bitmap
 * data becomes a texture directly, while a movie clip is first drawn into a bitmap. The public
 * settings are read while an atlas is generated, so changing them later does not alter an atlas
 * already made.
 */
#include "bones/factorys/EngineFactory.h"

#include <bit>

#include "bones/display/EngineDisplayBridge.h"
#include "bones/textures/EngineTextureAtlas.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"

namespace bones::factorys {

using engine::textures::Texture;
using platform::display::BitmapData;
using platform::display::MovieClip;
using runtime::make;
using runtime::Ref;

EngineFactory::EngineFactory() : BaseFactory(this) {}

uint32_t EngineFactory::getNearest2N(uint32_t n) {
  if ((n & (n - 1)) == 0) return n;
  // Rounds up through the bit width: 100 needs 7 bits, so the result is 1 << 7 = 128. The
  // remainder keeps the shift count below 32, so an n above 2^31 gives 1.
  return 1u << (std::bit_width(n) % 32);
}

Ref<runtime::Object> EngineFactory::generateTextureAtlas(
    const runtime::Value& content, const runtime::Value& textureAtlasRawData) {
  Ref<BitmapData> bitmapData;
  Ref<Texture> texture;
  if (Ref<BitmapData> bitmap = content.asRef<BitmapData>()) {
    bitmapData = bitmap;
    texture =
        Texture::fromBitmapData(bitmapData, generateMipMaps, optimizeForRenderToTexture, 1, "bgra");
  } else if (Ref<MovieClip> clip = content.asRef<MovieClip>()) {
    // Power-of-two sides before scaling; the size is taken before the clip moves.
    const int width =
        runtime::toInt32(getNearest2N(runtime::toUint32(clip->width())) * scaleForTexture);
    const int height =
        runtime::toInt32(getNearest2N(runtime::toUint32(clip->height())) * scaleForTexture);
    platform::geom::Matrix& matrix = _helpMatirx();
    // The matrix is shared, so whatever an earlier draw left in it is cleared before scaling.
    matrix.setTo(1, 0, 0, 1, 0, 0);
    matrix.scale(scaleForTexture, scaleForTexture);
    matrix.tx = 0;
    matrix.ty = 0;
    clip->gotoAndStop(1);
    // The fill colour has a zero alpha byte, so areas the clip does not cover stay transparent.
    bitmapData = make<BitmapData>(width, height, true, 0xFF00FF);
    bitmapData->draw(clip, Ref<platform::geom::Matrix>(&matrix));
    clip->gotoAndStop(clip->totalFrames());
    texture = Texture::fromBitmapData(bitmapData, generateMipMaps, optimizeForRenderToTexture,
                                      scaleForTexture, "bgra");
  } else {
    runtime::raise("");
  }
  auto atlas = make<textures::EngineTextureAtlas>(texture, textureAtlasRawData);
  if (engine::core::Engine::handleLostContext()) {
    atlas->_bitmapData = bitmapData;
    // Needed again only when the context is lost: a loaded image waits as its file until then.
    bitmapData->releasePixels();
  } else {
    // For bitmap content this is the very bitmap passed in, so the caller cannot use it
    // afterwards.
    bitmapData->dispose();
  }
  return atlas;
}

Ref<Armature> EngineFactory::generateArmature() {
  return make<Armature>(make<engine::display::Sprite>());
}

Ref<Slot> EngineFactory::generateSlot() {
  return make<Slot>(make<display::EngineDisplayBridge>());
}

Ref<runtime::Object> EngineFactory::generateDisplay(const Ref<runtime::Object>& textureAtlas,
                                                    const std::string& fullName, double pivotX,
                                                    double pivotY) {
  // The cast gives null both for a missing atlas and for one of another type, so both raise the
  // error.
  auto* atlas = dynamic_cast<engine::textures::TextureAtlas*>(textureAtlas.get());
  if (!atlas) runtime::throwNullReference();
  Ref<Texture> texture = atlas->getTexture(fullName);
  if (!texture) return nullptr;
  auto image = make<engine::display::Image>(texture);
  image->setPivotX(pivotX);
  image->setPivotY(pivotY);
  return image;
}

}  // namespace bones::factorys
