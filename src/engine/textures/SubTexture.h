#pragma once

#include "engine/textures/Texture.h"

namespace engine::textures {

// A region of another texture. Nested regions are folded into one clipping against the root
// at construction, so drawing them costs no more than a plain texture.
class SubTexture : public Texture {
  RUNTIME_CLASS
 public:
  // `region` in points of the parent; null means the whole parent.
  SubTexture(runtime::Ref<Texture> parentTexture, const runtime::Ref<Rectangle>& region,
             bool ownsParent = false);

  const runtime::Ref<Texture>& parent() const { return parent_; }
  bool ownsParent() const { return ownsParent_; }
  // A copy of the region as fractions of the parent.
  runtime::Ref<Rectangle> clipping() const { return clipping_->clone(); }

  void dispose() override;
  void adjustVertexData(utils::VertexData& vertexData, int vertexID, int count) override;
  void adjustTexCoords(std::vector<double>& texCoords, int startIndex = 0, int stride = 0,
                       int count = -1) override;

  double width() const override { return parent_->width() * clipping_->width; }
  double height() const override { return parent_->height() * clipping_->height; }
  double nativeWidth() const override { return parent_->nativeWidth() * clipping_->width; }
  double nativeHeight() const override { return parent_->nativeHeight() * clipping_->height; }
  double scale() const override { return parent_->scale(); }
  platform::gpu::TextureBase* base() const override { return parent_->base(); }
  ConcreteTexture* root() const override { return parent_->root(); }
  platform::gpu::TextureFormat textureFormat() const override { return parent_->textureFormat(); }
  bool mipMapping() const override { return parent_->mipMapping(); }
  bool premultipliedAlpha() const override { return parent_->premultipliedAlpha(); }

 private:
  runtime::Ref<Texture> parent_;
  runtime::Ref<Rectangle> clipping_;
  runtime::Ref<Rectangle> rootClipping_;
  bool ownsParent_;
};

}  // namespace engine::textures
