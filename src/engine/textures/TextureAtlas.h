#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/textures/Texture.h"
#include "runtime/formats/XML.h"

namespace engine::textures {

// Names regions (and optional frames) of one atlas texture, read from atlas XML, and hands out
// sub-textures of them by name or by name prefix, sorted by name.
class TextureAtlas : public runtime::Object {
  RUNTIME_CLASS
 public:
  using Rectangle = platform::geom::Rectangle;

  // The XML is read in the second construction phase, so a subclass's parser runs; a null
  // reference error when XML is given without a texture (its scale is needed).
  explicit TextureAtlas(runtime::Ref<Texture> texture,
                        runtime::Ref<runtime::XML> atlasXml = nullptr);
  void initObject() override;

  virtual void dispose();
  // A new sub-texture per call; null for an unknown name.
  virtual runtime::Ref<Texture> getTexture(const std::string& name);
  // Appends the textures of every name starting with `prefix`, in `getNames` order.
  std::vector<runtime::Ref<Texture>>& getTextures(const std::string& prefix,
                                                  std::vector<runtime::Ref<Texture>>& result);
  std::vector<runtime::Ref<Texture>> getTextures(const std::string& prefix = "");
  // Appends every name starting with `prefix` (case-sensitive), then sorts the whole list
  // ignoring case.
  std::vector<std::string>& getNames(const std::string& prefix, std::vector<std::string>& result);
  std::vector<std::string> getNames(const std::string& prefix = "");
  // The stored rectangles themselves; null for an unknown name (or a region without a frame).
  runtime::Ref<Rectangle> getRegion(const std::string& name) const;
  runtime::Ref<Rectangle> getFrame(const std::string& name) const;
  void addRegion(const std::string& name, const runtime::Ref<Rectangle>& region,
                 const runtime::Ref<Rectangle>& frame = nullptr);
  void removeRegion(const std::string& name);
  const runtime::Ref<Texture>& texture() const { return atlasTexture_; }

 protected:
  virtual void parseAtlasXml(const runtime::XML& atlasXml);

 private:
  runtime::Ref<Texture> atlasTexture_;
  runtime::Ref<runtime::XML> pendingXml_;
  std::unordered_map<std::string, runtime::Ref<Rectangle>> textureRegions_;
  std::unordered_map<std::string, runtime::Ref<Rectangle>> textureFrames_;
};

}  // namespace engine::textures
