#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/utils/VertexData.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "runtime/core/Value.h"

namespace platform::gpu {
class Context3D;
class IndexBuffer3D;
class Program3D;
class VertexBuffer3D;
}  // namespace platform::gpu

namespace engine::core {
class RenderSupport;
}
namespace engine::display {
class DisplayObject;
class QuadBatch;
class Stage;
}  // namespace engine::display
namespace engine::textures {
class Texture;
}

namespace engine::filters {

// The base of filters that draw an object through shader passes: the object is drawn into a
// pass texture, each pass draws a rectangle over the object's stage bounds with the subclass's
// program reading the previous pass, and the last pass draws to the screen or into a cache.
// Subclasses supply `createPrograms` and `activate` (and may supply `deactivate`).
class FragmentFilter : public runtime::Object {
  RUNTIME_CLASS
 public:
  using Matrix = platform::geom::Matrix;
  using Rectangle = platform::geom::Rectangle;

  static constexpr int MIN_TEXTURE_SIZE = 64;
  static constexpr bool PMA = true;
  static constexpr const char* STD_VERTEX_SHADER = "m44 op, va0, vc0 \nmov v0, va1      \n";
  static constexpr const char* STD_FRAGMENT_SHADER = "tex oc, v0, fs0 <2d, clamp, linear, mipnone>";

  ~FragmentFilter() override;
  // Creates the programs (the subclass's) and follows new GPU contexts.
  void initObject() override;

  virtual void dispose();
  // Draws the object through the filter in place of its own `render`; the support arrives with
  // the object's transformation and blend mode applied.
  void render(display::DisplayObject& object, core::RenderSupport& support, double parentAlpha);
  // Engine-internal: the output as a quad batch in the object's coordinates.
  runtime::Ref<display::QuadBatch> compile(display::DisplayObject& object);

  void cache();
  void clearCache();
  bool isCached() const { return cache_ || cacheRequested_; }

  double resolution() const { return resolution_; }
  // ArgumentError "Resolution must be > 0".
  void setResolution(double value);
  const std::string& mode() const { return mode_; }
  void setMode(const std::string& value) { mode_ = value; }
  double offsetX() const { return offsetX_; }
  void setOffsetX(double value) { offsetX_ = value; }
  double offsetY() const { return offsetY_; }
  void setOffsetY(double value) { offsetY_ = value; }
  double marginX() const { return marginX_; }
  void setMarginX(double value) { marginX_ = value; }
  double marginY() const { return marginY_; }
  void setMarginY(double value) { marginY_ = value; }
  int numPasses() const { return numPasses_; }
  void setNumPasses(int value) { numPasses_ = value; }
  int vertexPosAtID() const { return vertexPosAtID_; }
  void setVertexPosAtID(int value) { vertexPosAtID_ = value; }
  int texCoordsAtID() const { return texCoordsAtID_; }
  void setTexCoordsAtID(int value) { texCoordsAtID_ = value; }
  int baseTextureID() const { return baseTextureID_; }
  void setBaseTextureID(int value) { baseTextureID_ = value; }
  int mvpConstantID() const { return mvpConstantID_; }
  void setMvpConstantID(int value) { mvpConstantID_ = value; }
  // The pass textures (empty before the first rendering and after a release).
  const std::vector<runtime::Ref<textures::Texture>>& passTextures() const { return passTextures_; }

 protected:
  // ArgumentError "At least one pass is required." for fewer than one pass.
  explicit FragmentFilter(int numPasses = 1, double resolution = 1.0);

  // The base versions raise "Method has to be implemented in subclass!" (deactivate: nothing).
  virtual void createPrograms();
  virtual void activate(int pass, platform::gpu::Context3D& context, textures::Texture& texture);
  virtual void deactivate(int pass, platform::gpu::Context3D& context, textures::Texture& texture);
  // Null texts stand for the standard shaders.
  runtime::Ref<platform::gpu::Program3D> assembleAgal(const char* fragmentShader = nullptr,
                                                      const char* vertexShader = nullptr);

 private:
  void onContextCreated(const runtime::Value& event);
  runtime::Ref<runtime::Function> contextListener();
  runtime::Ref<display::QuadBatch> renderPasses(display::DisplayObject& object,
                                                core::RenderSupport& support, double parentAlpha,
                                                bool intoCache = false);
  void calculateBounds(display::DisplayObject& object, display::Stage& stage, double scale,
                       bool intersectWithStage, Rectangle& resultRect, Rectangle& resultPotRect);
  void updateBuffers(platform::gpu::Context3D& context, const Rectangle& bounds);
  void updatePassTextures(int width, int height, double scale);
  textures::Texture& getPassTexture(int pass);
  void disposePassTextures();
  void disposeCache();
  // The passes of step "draw into targets" after the object has been drawn into pass 0.
  void drawPasses(core::RenderSupport& support, platform::gpu::Context3D& context,
                  display::DisplayObject& object, textures::Texture* cacheTexture);

  int vertexPosAtID_ = 0, texCoordsAtID_ = 1, baseTextureID_ = 0, mvpConstantID_ = 0;
  int numPasses_;
  std::vector<runtime::Ref<textures::Texture>> passTextures_;
  std::string mode_ = "replace";
  double resolution_;
  double marginX_ = 0, marginY_ = 0, offsetX_ = 0, offsetY_ = 0;
  runtime::Ref<utils::VertexData> vertexData_;
  runtime::Ref<platform::gpu::VertexBuffer3D> vertexBuffer_;
  std::vector<uint32_t> indexData_{0, 1, 2, 1, 3, 2};
  runtime::Ref<platform::gpu::IndexBuffer3D> indexBuffer_;
  bool cacheRequested_ = false;
  runtime::Ref<display::QuadBatch> cache_;
  runtime::Ref<Matrix> projMatrix_;
  bool subscribed_ = false;
};

}  // namespace engine::filters
