#pragma once

#include <string>

#include "bones/textures/ITextureAtlas.h"
#include "bones/utils/OrderedDictionary.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/display/BitmapData.h"

namespace bones::textures {

// A GPU texture atlas filled from a skeleton package's atlas data (XML or object form) that
// hands out one cached sub-texture per name for its whole life.
class EngineTextureAtlas : public engine::textures::TextureAtlas, public ITextureAtlas {
 public:
  // With `isDifferentXML` the atlas coordinates are divided by the texture's scale.
  EngineTextureAtlas(runtime::Ref<engine::textures::Texture> texture,
                     const runtime::Value& textureAtlasRawData, bool isDifferentXML = false);

  std::string name() const override { return name_; }
  // Disposes the texture, every cached sub-texture and the kept bitmap; the atlas is unusable
  // afterwards.
  void dispose() override;
  // Created on the first request, then the same object; null for an unknown name.
  runtime::Ref<engine::textures::Texture> getTexture(const std::string& name) override;
  runtime::Ref<platform::geom::Rectangle> getRegion(const std::string& name) const override {
    return TextureAtlas::getRegion(name);
  }

  // bones_internal: the source image, kept only when the engine restores lost GPU contexts.
  runtime::Ref<platform::display::BitmapData> _bitmapData;

 private:
  void parseData(const runtime::Value& textureAtlasRawData);

  bool isDifferentXML_ = false;
  utils::OrderedDictionary<runtime::Ref<engine::textures::Texture>> subTextureDic_;
  std::string name_;
  double scale_ = 1;
  bool disposed_ = false;
};

}  // namespace bones::textures
