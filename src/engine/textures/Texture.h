#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/utils/VertexData.h"
#include "platform/geom/Rectangle.h"
#include "platform/gpu/Context3DTextureFormat.h"
#include "runtime/core/Function.h"
#include "runtime/formats/ByteArray.h"

namespace platform::display {
class BitmapData;
}
namespace platform::gpu {
class TextureBase;
}

namespace engine::textures {

class ConcreteTexture;

// The abstract GPU image: size in points and pixels, format, the GPU object to bind and the
// owning concrete texture; adapts the vertices of quads that show it. The factories pick the
// pixel size from points × scale and install the refill used after a lost context.
class Texture : public runtime::Object {
  RUNTIME_CLASS
 public:
  using Rectangle = platform::geom::Rectangle;

  virtual void dispose() {}
  // Moves the corners of a quad for a frame; ArgumentError "Textures with a frame can only be
  // used on quads" with a frame and a count other than 4.
  virtual void adjustVertexData(utils::VertexData& vertexData, int vertexID, int count);
  virtual void adjustTexCoords(std::vector<double>& texCoords, int startIndex = 0, int stride = 0,
                               int count = -1);

  // A new copy of the frame, or (0, 0, width, height) without one.
  runtime::Ref<Rectangle> frame() const;
  const runtime::Ref<Rectangle>& frameRect() const { return frame_; }
  bool repeat() const { return repeat_; }
  void setRepeat(bool value) { repeat_ = value; }

  virtual double width() const { return 0; }
  virtual double height() const { return 0; }
  virtual double nativeWidth() const { return 0; }
  virtual double nativeHeight() const { return 0; }
  virtual double scale() const { return 1.0; }
  virtual platform::gpu::TextureBase* base() const { return nullptr; }
  virtual ConcreteTexture* root() const { return nullptr; }
  virtual platform::gpu::TextureFormat textureFormat() const {
    return platform::gpu::TextureFormat::BGRA;
  }
  std::string format() const {
    return platform::gpu::Context3DTextureFormat::names.name(textureFormat());
  }
  virtual bool mipMapping() const { return false; }
  virtual bool premultipliedAlpha() const { return false; }

  // The bitmap's pixels; the restore after a lost context uploads the same bitmap again.
  // MissingContextError without a GPU context.
  static runtime::Ref<Texture> fromBitmapData(
      const runtime::Ref<platform::display::BitmapData>& data, bool generateMipMaps = true,
      bool optimizeForRenderToTexture = false, double scale = 1,
      const std::string& format = "bgra");
  static runtime::Ref<Texture> fromAtfData(const runtime::Ref<runtime::ByteArray>& data,
                                           double scale = 1, bool useMipMaps = true,
                                           runtime::Ref<runtime::Function> async = nullptr);
  static runtime::Ref<Texture> fromColor(double width, double height, uint32_t color = 0xFFFFFFFF,
                                         bool optimizeForRenderToTexture = false, double scale = -1,
                                         const std::string& format = "bgra");
  // A scale of 0 or less means the engine's content scale factor.
  static runtime::Ref<Texture> empty(double width, double height, bool premultipliedAlpha = true,
                                     bool mipMapping = true,
                                     bool optimizeForRenderToTexture = false, double scale = -1,
                                     const std::string& format = "bgra");
  // A region of `texture` (points) with an optional frame; does not own `texture`.
  static runtime::Ref<Texture> fromTexture(const runtime::Ref<Texture>& texture,
                                           const runtime::Ref<Rectangle>& region = nullptr,
                                           const runtime::Ref<Rectangle>& frame = nullptr);

 protected:
  Texture() = default;

 private:
  runtime::Ref<Rectangle> frame_;
  bool repeat_ = false;
};

}  // namespace engine::textures
