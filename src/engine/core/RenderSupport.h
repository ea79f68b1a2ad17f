#pragma once

#include <string>
#include <vector>

#include "engine/display/BlendMode.h"
#include "engine/textures/TextureSmoothing.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Matrix3D.h"
#include "platform/geom/Rectangle.h"
#include "platform/gpu/Context3DTextureFormat.h"

namespace platform::gpu {
class Program3D;
}

namespace engine::display {
class DisplayObject;
class Quad;
class QuadBatch;
}  // namespace engine::display

namespace engine::textures {
class Texture;
}

namespace engine::core {

// The render state the display tree is drawn through: projection and model-view matrices with
// a stack, blend mode, render target, clip stack, and the pool of quad batches that collects
// consecutive compatible quads into one draw call. Allocates nothing per frame once warm.
class RenderSupport : public runtime::Object {
  RUNTIME_CLASS
 public:
  using Matrix = platform::geom::Matrix;
  using Rectangle = platform::geom::Rectangle;

  RenderSupport();
  ~RenderSupport() override;

  void dispose();

  void setOrthographicProjection(double x, double y, double width, double height);
  void loadIdentity() { modelViewMatrix_->identity(); }
  void translateMatrix(double dx, double dy);
  void rotateMatrix(double angle);
  void scaleMatrix(double sx, double sy);
  void prependMatrix(const Matrix& matrix);
  void transformMatrix(display::DisplayObject& object);
  void pushMatrix();
  void popMatrix();
  void resetMatrix();
  // Model-view followed by projection; the support's own objects.
  const runtime::Ref<Matrix>& mvpMatrix();
  const runtime::Ref<platform::geom::Matrix3D>& mvpMatrix3D();
  const runtime::Ref<Matrix>& modelViewMatrix() const { return modelViewMatrix_; }
  const runtime::Ref<Matrix>& projectionMatrix() const { return projectionMatrix_; }
  void setProjectionMatrix(const Matrix& matrix);

  void applyBlendMode(bool premultipliedAlpha);
  const std::string& blendMode() const { return display::BlendMode::name(blendMode_); }
  display::BlendModeId blendModeId() const { return blendMode_; }
  // "auto" keeps the mode in force.
  void setBlendMode(const std::string& value) { setBlendModeId(display::BlendMode::id(value)); }
  void setBlendModeId(display::BlendModeId value);

  textures::Texture* renderTarget() const { return renderTarget_.get(); }
  void setRenderTarget(textures::Texture* target);

  // The stack's own entry, intersected with the one below; valid until the stack changes.
  const Rectangle& pushClipRect(const Rectangle& rectangle);
  void popClipRect();
  void applyClipRect();

  // Without a texture the smoothing plays no part.
  void batchQuad(display::Quad& quad, double parentAlpha, textures::Texture* texture = nullptr,
                 textures::Smoothing smoothing = textures::Smoothing::BILINEAR);
  void batchQuadBatch(display::QuadBatch& quadBatch, double parentAlpha);
  void finishQuadBatch();
  void nextFrame();
  void trimQuadBatches();
  void raiseDrawCount(int value = 1) { drawCount_ += value; }
  int drawCount() const { return drawCount_; }
  int numQuadBatches() const { return static_cast<int>(quadBatches_.size()); }

  static void transformMatrixForObject(Matrix& matrix, display::DisplayObject& object);
  static void setDefaultBlendFactors(bool premultipliedAlpha);
  static void setBlendFactors(bool premultipliedAlpha, const std::string& blendMode = "normal");
  static void setBlendFactors(bool premultipliedAlpha, display::BlendModeId blendMode);
  // Clears the current render target of the current context.
  static void clear(uint32_t rgb = 0, double alpha = 0.0);
  // Raises the assembler's message (an Error) when either text does not assemble, instead of
  // uploading empty byte code; MissingContextError without a program and a context.
  static runtime::Ref<platform::gpu::Program3D> assembleAgal(
      const std::string& vertexShader, const std::string& fragmentShader,
      runtime::Ref<platform::gpu::Program3D> resultProgram = nullptr);
  // Unknown names count as neither compressed format and as trilinear smoothing.
  static std::string getTextureLookupFlags(const std::string& format, bool mipMapping,
                                           bool repeat = false,
                                           const std::string& smoothing = "bilinear");
  static std::string getTextureLookupFlags(platform::gpu::TextureFormat format, bool mipMapping,
                                           bool repeat, textures::Smoothing smoothing);

 private:
  runtime::Ref<Matrix> projectionMatrix_, modelViewMatrix_, mvpMatrix_;
  runtime::Ref<platform::geom::Matrix3D> mvpMatrix3D_;
  std::vector<runtime::Ref<Matrix>> matrixStack_;
  int matrixStackSize_ = 0;
  int drawCount_ = 0;
  display::BlendModeId blendMode_ = display::BlendModeId::NORMAL;
  runtime::Ref<textures::Texture> renderTarget_;
  std::vector<runtime::Ref<Rectangle>> clipRectStack_;
  int clipRectStackSize_ = 0;
  std::vector<runtime::Ref<display::QuadBatch>> quadBatches_;
  int currentQuadBatchID_ = 0;
};

}  // namespace engine::core
