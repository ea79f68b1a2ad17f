#pragma once

#include "engine/display/Quad.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureSmoothing.h"

namespace engine::display {

// A quad showing a texture. A second copy of the vertices, adapted to the texture (frame offset,
// region of an atlas), is rebuilt only after a change.
class Image : public Quad {
  RUNTIME_CLASS
 public:
  // ArgumentError "Texture cannot be null" for a null texture.
  explicit Image(const runtime::Ref<textures::Texture>& texture);

  // Resizes the quad to the texture's frame (or size).
  void readjustSize();
  void setTexCoords(int vertexID, const Point& coords);
  void setTexCoordsTo(int vertexID, double u, double v);
  // As set, not as adapted to the texture.
  runtime::Ref<Point> getTexCoords(int vertexID, runtime::Ref<Point> resultPoint = nullptr);

  textures::Texture* texture() const { return texture_.get(); }
  const runtime::Ref<textures::Texture>& textureRef() const { return texture_; }
  void setTexture(const runtime::Ref<textures::Texture>& value);
  std::string smoothing() const { return textures::TextureSmoothing::names.name(smoothing_); }
  textures::Smoothing smoothingMode() const { return smoothing_; }
  // ArgumentError "Invalid smoothing mode: <value>" for anything but the three names.
  void setSmoothing(const std::string& value);

  void copyVertexDataTo(utils::VertexData& targetData, int targetVertexID = 0) override;
  void copyVertexDataTransformedTo(utils::VertexData& targetData, int targetVertexID = 0,
                                   const Matrix* matrix = nullptr) override;
  void render(core::RenderSupport& support, double parentAlpha) override;

 protected:
  void onVertexDataChanged() override { vertexDataCacheInvalid_ = true; }

 private:
  bool vertexDataCacheInvalid_ = true;
  runtime::Ref<textures::Texture> texture_;
  textures::Smoothing smoothing_ = textures::Smoothing::BILINEAR;
  runtime::Ref<utils::VertexData> vertexDataCache_;
};

}  // namespace engine::display
