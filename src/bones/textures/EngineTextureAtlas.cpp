/*
 * Fills a texture atlas with regions parsed from skeleton package data and caches the sub-textures
 * it hands out. The constructor settles the scale before parseData uses it, and dispose ends the
 * cache together with the base atlas.
 */
#include "bones/textures/EngineTextureAtlas.h"

#include "bones/objects/DataParser.h"

namespace bones::textures {

using engine::textures::Texture;
using runtime::Ref;

EngineTextureAtlas::EngineTextureAtlas(Ref<Texture> texture,
                                       const runtime::Value& textureAtlasRawData,
                                       bool isDifferentXML)
    : TextureAtlas(texture) {
  if (texture) {
    scale_ = texture->scale();
    isDifferentXML_ = isDifferentXML;
  }
  parseData(textureAtlasRawData);
}

void EngineTextureAtlas::parseData(const runtime::Value& textureAtlasRawData) {
  Ref<runtime::DynamicObject> regions =
      objects::DataParser::parseTextureAtlas(textureAtlasRawData, isDifferentXML_ ? scale_ : 1);
  const runtime::Value name = regions->get("__name");
  name_ = name.isNullish() ? std::string() : name.toString();
  // The atlas name shares the object with the regions, so it must go before the loop, which treats
  // every entry as a rectangle.
  regions->remove("__name");
  for (const auto& [regionName, region] : regions->entries())
    addRegion(regionName, region.asRef<platform::geom::Rectangle>());
}

Ref<Texture> EngineTextureAtlas::getTexture(const std::string& name) {
  if (disposed_) runtime::throwNullReference();
  if (Ref<Texture> cached = subTextureDic_.get(name)) return cached;
  Ref<Texture> texture = TextureAtlas::getTexture(name);
  // Null is not cached, so an unknown name is looked up again each time.
  if (texture) subTextureDic_.set(name, texture);
  return texture;
}

void EngineTextureAtlas::dispose() {
  // Repeated calls do nothing, so nothing is disposed twice from here.
  if (disposed_) return;
  disposed_ = true;
  TextureAtlas::dispose();
  for (const auto& [name, texture] : subTextureDic_.entries()) texture->dispose();
  subTextureDic_.clear();
  if (_bitmapData) _bitmapData->dispose();
  _bitmapData = nullptr;
}

}  // namespace bones::textures
