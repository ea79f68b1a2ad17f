#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/textures/TextureSmoothing.h"
#include "engine/utils/VertexData.h"
#include "platform/gpu/Context3DTextureFormat.h"

namespace platform::gpu {
class Context3D;
class IndexBuffer3D;
class Program3D;
class VertexBuffer3D;
}  // namespace platform::gpu

namespace engine::textures {
class Texture;
}

namespace engine::display {

class Image;
class Quad;

// Many quads sharing one texture, smoothing, tint, blend mode and premultiplied mode, mirrored
// in GPU buffers and drawn with one draw call. Rebuilds its buffers from its CPU data whenever
// the GPU layer reports a new context.
class QuadBatch : public DisplayObject {
  RUNTIME_CLASS
 public:
  static constexpr int MAX_NUM_QUADS = 8192;
  static constexpr const char* QUAD_PROGRAM_NAME = "QB_q";

  QuadBatch();
  ~QuadBatch() override;

  void dispose() override;
  runtime::Ref<Rectangle> getBounds(DisplayObject* targetSpace,
                                    runtime::Ref<Rectangle> resultRect = nullptr) override;
  void render(core::RenderSupport& support, double parentAlpha) override;
  // Without a blend mode: the batch's own.
  void renderCustom(const Matrix& mvpMatrix, double parentAlpha = 1.0,
                    std::optional<BlendModeId> blendMode = std::nullopt);
  void reset();

  void addQuad(Quad& quad, double parentAlpha = 1.0, textures::Texture* texture = nullptr,
               textures::Smoothing smoothing = textures::Smoothing::BILINEAR,
               const Matrix* modelViewMatrix = nullptr,
               std::optional<BlendModeId> blendMode = std::nullopt);
  void addImage(Image& image, double parentAlpha = 1.0, const Matrix* modelViewMatrix = nullptr,
                std::optional<BlendModeId> blendMode = std::nullopt);
  void addQuadBatch(QuadBatch& quadBatch, double parentAlpha = 1.0,
                    const Matrix* modelViewMatrix = nullptr,
                    std::optional<BlendModeId> blendMode = std::nullopt);
  // Whether quads of this state cannot join; a different premultiplied mode counts as a change
  // too, since the batch's store keeps the mode of its first quad.
  bool isStateChange(bool tinted, double parentAlpha, textures::Texture* texture,
                     textures::Smoothing smoothing, BlendModeId blendMode, int numQuads = 1,
                     bool premultipliedAlpha = true) const;

  int numQuads() const { return numQuads_; }
  bool tinted() const { return tinted_; }
  textures::Texture* texture() const { return texture_.get(); }
  textures::Smoothing smoothing() const { return smoothing_; }
  bool premultipliedAlpha() const { return vertexData_->premultipliedAlpha(); }
  bool batchable() const { return batchable_; }
  void setBatchable(bool value) { batchable_ = value; }
  int capacity() const { return vertexData_->numVertices() / 4; }
  void setCapacity(int value);
  const std::vector<uint32_t>& indexData() const { return indexData_; }

  // Compiles the subtree of `object`, in its own coordinates, into the caller's list: batches
  // are reused in order, added on demand and surplus ones at the end disposed.
  static void compile(DisplayObject& object, std::vector<runtime::Ref<QuadBatch>>& quadBatches);
  // The recursive step; a quadBatchID of -1 marks the root. Returns the last batch index used.
  // Error "Unsupported display object: <class>" for objects that are not containers, quads or
  // quad batches.
  static int compileObject(DisplayObject& object, std::vector<runtime::Ref<QuadBatch>>& quadBatches,
                           int quadBatchID, const Matrix& transformationMatrix, double alpha = 1.0,
                           BlendModeId blendMode = BlendModeId::AUTO,
                           bool ignoreCurrentFilter = false);

  static std::string getImageProgramName(
      bool tinted, bool mipMap = true, bool repeat = false,
      platform::gpu::TextureFormat format = platform::gpu::TextureFormat::BGRA,
      textures::Smoothing smoothing = textures::Smoothing::BILINEAR);
  // The quad program and the 72 image programs, unless the current engine already has them;
  // each is assembled when first drawn with.
  static void registerPrograms();

 private:
  // Identifies an image program by its options; one value stands for the quad program.
  static uint32_t programBits(bool tinted, bool mipMap, bool repeat,
                              platform::gpu::TextureFormat format, textures::Smoothing smoothing);
  static constexpr uint32_t kQuadProgramBits = 128;
  // The program of the batch's state, looked up again only when the state or context changed.
  platform::gpu::Program3D& program(platform::gpu::Context3D& context, bool tinted);
  void onContextCreated(const runtime::Value& event);
  void expand();
  void createBuffers();
  void syncBuffers();
  runtime::Ref<runtime::Function> contextListener();

  int numQuads_ = 0;
  bool syncRequired_ = false;
  bool batchable_ = false;
  bool tinted_ = false;
  runtime::Ref<textures::Texture> texture_;
  textures::Smoothing smoothing_ = textures::Smoothing::BILINEAR;
  runtime::Ref<platform::gpu::VertexBuffer3D> vertexBuffer_;
  std::vector<uint32_t> indexData_;
  runtime::Ref<platform::gpu::IndexBuffer3D> indexBuffer_;
  runtime::Ref<utils::VertexData> vertexData_;
  std::vector<float> uploadData_;
  runtime::Ref<platform::gpu::Program3D> program_;
  const platform::gpu::Context3D* programContext_ = nullptr;
  uint32_t programBits_ = 0;
};

}  // namespace engine::display
