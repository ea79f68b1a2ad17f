#pragma once

#include <cstdint>

#include "bones/factorys/BaseFactory.h"

namespace bones::factorys {

// The skeleton factory of the GPU display tree: package images become GPU texture atlases,
// armatures show in a GPU sprite and image displays are cut from the atlas.
class EngineFactory : public BaseFactory {
 public:
  EngineFactory();

  // `n` raised to the next power of two (0 stays 0).
  static uint32_t getNearest2N(uint32_t n);

  bool generateMipMaps = false;
  bool optimizeForRenderToTexture = false;
  // Drawing scale and texture scale of images drawn from movie clips.
  double scaleForTexture = 1;

 protected:
  // Takes bitmap data or a movie clip; anything else is an Error.
  runtime::Ref<runtime::Object> generateTextureAtlas(
      const runtime::Value& content, const runtime::Value& textureAtlasRawData) override;
  runtime::Ref<Armature> generateArmature() override;
  runtime::Ref<Slot> generateSlot() override;
  // Null for a name the atlas lacks; the null-reference error when there is no GPU atlas.
  runtime::Ref<runtime::Object> generateDisplay(const runtime::Ref<runtime::Object>& textureAtlas,
                                                const std::string& fullName, double pivotX,
                                                double pivotY) override;
};

}  // namespace bones::factorys
