#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Matrix3D.h"
#include "platform/geom/Rectangle.h"
#include "platform/gpu/Context3DBlendFactor.h"
#include "platform/gpu/Context3DClearMask.h"
#include "platform/gpu/Context3DCompareMode.h"
#include "platform/gpu/Context3DStencilAction.h"
#include "platform/gpu/Context3DTextureFormat.h"
#include "platform/gpu/Context3DTriangleFace.h"
#include "platform/gpu/Context3DVertexBufferFormat.h"

namespace platform::gpu {

class GpuResource;
class GpuWindow;
class IndexBuffer3D;
class Program3D;
class RectangleTexture;
class SharedContext;
class Stage3D;
class Texture;
class TextureBase;
class VertexBuffer3D;

// A GPU context on OpenGL ES 3.0. When its layer is the window's only one and covers it, and the
// window's buffer has what the back buffer asks for, the back buffer is the window's own and
// nothing is copied; otherwise drawing goes into an offscreen back buffer (with its own depth and
// stencil) that `present` copies for the window to compose. The window shows the picture in the
// loop's present phase. Program constants, vertex bindings, textures and samplers are context
// state, applied to GL at each draw. Every call on a disposed context raises Error 3694.
class Context3D : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  Context3D(Stage3D& stage3D, std::string profile);
  ~Context3D() override;

  // "OpenGL ES <version> (<renderer>)", or "Disposed" once disposed or lost.
  const std::string& driverInfo() const { return driverInfo_; }
  const std::string& profile() const { return profile_; }
  bool enableErrorChecking() const { return errorChecking_; }
  // When on, GL errors after each call raise an Error.
  void setEnableErrorChecking(bool on) { errorChecking_ = on; }
  // Bytes held by the context's live buffers, textures and back buffer.
  double totalGPUMemory() const;
  int backBufferWidth() const { return backWidth_; }
  int backBufferHeight() const { return backHeight_; }

  // Anti-aliasing is accepted and not applied. Sizes must be 1 to the GL renderbuffer limit.
  void configureBackBuffer(int width, int height, int antiAlias, bool enableDepthAndStencil = true,
                           bool wantsBestResolution = false);
  // Clears the whole render target: the scissor rectangle does not apply.
  void clear(double red = 0, double green = 0, double blue = 0, double alpha = 1, double depth = 1,
             uint32_t stencil = 0, uint32_t mask = Context3DClearMask::ALL);
  void setRenderToBackBuffer();
  void setRenderToTexture(const runtime::Ref<TextureBase>& texture,
                          bool enableDepthAndStencil = false, int antiAlias = 0,
                          int surfaceSelector = 0, int colorOutputIndex = 0);
  // Top-left origin in target pixels; values are truncated toward zero.
  void setScissorRectangle(double x, double y, double width, double height);
  void setScissorRectangle(std::nullptr_t);
  // A null rectangle switches scissoring off.
  void setScissorRectangle(const runtime::Ref<geom::Rectangle>& rectangle);
  // The by-name state setters raise ArgumentError 2008 for a text that is none of the names.
  void setBlendFactors(const std::string& sourceFactor, const std::string& destinationFactor);
  void setBlendFactors(BlendFactor sourceFactor, BlendFactor destinationFactor);
  void setDepthTest(bool depthMask, const std::string& passCompareMode);
  void setDepthTest(bool depthMask, CompareMode passCompareMode);
  void setCulling(const std::string& triangleFaceToCull);
  void setCulling(TriangleFace triangleFaceToCull);
  void setStencilActions(const std::string& triangleFace = "frontAndBack",
                         const std::string& compareMode = "always",
                         const std::string& actionOnBothPass = "keep",
                         const std::string& actionOnDepthFail = "keep",
                         const std::string& actionOnDepthPassStencilFail = "keep");
  void setStencilActions(TriangleFace triangleFace, CompareMode compareMode,
                         StencilAction actionOnBothPass, StencilAction actionOnDepthFail,
                         StencilAction actionOnDepthPassStencilFail);
  void setStencilReferenceValue(uint32_t referenceValue, uint32_t readMask = 255,
                                uint32_t writeMask = 255);

  void setProgram(const runtime::Ref<Program3D>& program);
  // `numRegisters` -1: as many whole registers as `data` holds.
  void setProgramConstantsFromVector(const std::string& programType, int firstRegister,
                                     std::span<const double> data, int numRegisters = -1);
  void setProgramConstantsFromVector(const std::string& programType, int firstRegister,
                                     std::span<const float> data, int numRegisters = -1);
  // `rawData` column by column (a Matrix3D's raw data). Not transposed, register k receives
  // column k; transposed, row k.
  void setProgramConstantsFromMatrix(const std::string& programType, int firstRegister,
                                     std::span<const double, 16> rawData,
                                     bool transposedMatrix = false);
  void setProgramConstantsFromMatrix(const std::string& programType, int firstRegister,
                                     const runtime::Ref<geom::Matrix3D>& matrix,
                                     bool transposedMatrix = false);
  // `bufferOffset` in 32-bit units; a null buffer unbinds.
  void setVertexBufferAt(int index, const runtime::Ref<VertexBuffer3D>& buffer,
                         int bufferOffset = 0, const std::string& format = "float4");
  void setVertexBufferAt(int index, const runtime::Ref<VertexBuffer3D>& buffer, int bufferOffset,
                         VertexBufferFormat format);
  void setTextureAt(int sampler, const runtime::Ref<TextureBase>& texture);
  void drawTriangles(IndexBuffer3D& indexBuffer, int firstIndex = 0, int numTriangles = -1);
  void present();
  // Copies the back buffer into premultiplied BGRA pixels (top row first); a destination of
  // another size receives the overlapping top-left part.
  void drawToBitmapData(uint8_t* bgra, int width, int height, int stride);
  void drawToBitmapData(const runtime::Ref<display::BitmapData>& destination);

  runtime::Ref<Program3D> createProgram();
  runtime::Ref<VertexBuffer3D> createVertexBuffer(int numVertices, int data32PerVertex);
  runtime::Ref<IndexBuffer3D> createIndexBuffer(int numIndices);
  // Power-of-two sizes; `streamingLevels` must be 0.
  runtime::Ref<Texture> createTexture(int width, int height, const std::string& format,
                                      bool optimizeForRenderToTexture, int streamingLevels = 0);
  runtime::Ref<Texture> createTexture(int width, int height, TextureFormat format,
                                      bool optimizeForRenderToTexture, int streamingLevels = 0);
  // Only "bgra".
  runtime::Ref<RectangleTexture> createRectangleTexture(int width, int height,
                                                        const std::string& format,
                                                        bool optimizeForRenderToTexture);
  runtime::Ref<RectangleTexture> createRectangleTexture(int width, int height, TextureFormat format,
                                                        bool optimizeForRenderToTexture);

  // Releases everything; with `recreate` the layer makes a new context on a later loop turn.
  void dispose(bool recreate = true);
  bool isDisposed() const { return disposed_; }

 private:
  friend class GpuResource;
  friend class Stage3D;
  friend class GpuWindow;
  friend class TextureBase;
  struct Binding {
    runtime::Ref<VertexBuffer3D> buffer;
    int offset = 0;
    int components = 4;
    bool bytes = false;
  };

  void addResource(GpuResource* r) { resources_.push_back(r); }
  // The window's context for background threads (null where there is none).
  std::shared_ptr<SharedContext> sharedContext() const;
  void removeResource(GpuResource* r);
  // Drops every GL object; driver info becomes "Disposed".
  void lose();
  void checkAlive() const;
  void checkGl(const char* call) const;
  int maxConstants(bool fragment) const;
  std::vector<float>& constants(const std::string& programType, int firstRegister, int count);
  void bindTarget();
  void applyState();
  void applyProgram();
  void applyVertexBindings();
  void applyTextures();
  // The presented picture for the window: copies the front buffer into the window's.
  void blitToWindow(int windowHeight) const;
  // Whether the back buffer can be the window's own: the only layer, covering the window.
  bool canDrawToWindow() const;
  // The framebuffer the back buffer lives in: the window's (0) or the offscreen one, made on
  // first need.
  uint32_t backFramebuffer();
  void allocateOffscreen();
  // Whether the last frame drew straight into the window (nothing to copy at present).
  bool drewToWindow() const { return direct_; }

  Stage3D* stage3D_;
  std::string profile_;
  std::string driverInfo_;
  bool disposed_ = false;
  bool errorChecking_ = false;
  std::vector<GpuResource*> resources_;

  // Back and front buffers: framebuffers with colour (and depth-stencil) renderbuffers.
  uint32_t backFbo_ = 0, backColor_ = 0, backDepth_ = 0, frontFbo_ = 0, frontColor_ = 0;
  int backWidth_ = 0, backHeight_ = 0;
  bool backDepthStencil_ = false;
  bool offscreenAllocated_ = false;
  bool direct_ = false;  // the frame since the last clear draws into the window's buffer
  bool presented_ = false;
  // The work is handed to the driver in portions that start small with each frame, so that the
  // driver starts early, and double, so that a large frame is not cut into many.
  static constexpr int kFirstPortion = 1024, kLargestPortion = 32768;
  int portion_ = kFirstPortion;
  int trianglesSinceFlush_ = 0;
  uint32_t vao_ = 0;
  std::array<uint32_t, 8> samplers_{};

  runtime::Ref<TextureBase> target_;
  bool targetDepthStencil_ = false;
  std::optional<std::array<int, 4>> scissor_;
  uint32_t blendSource_, blendDestination_;
  bool depthMask_ = true;
  uint32_t depthFunc_;
  uint32_t cullFace_ = 0;
  struct StencilState {
    uint32_t func, fail, depthFail, pass;
  } stencilFront_, stencilBack_;
  uint32_t stencilRef_ = 0, stencilRead_ = 255, stencilWrite_ = 255;

  runtime::Ref<Program3D> program_;
  std::vector<float> vertexConstants_, fragmentConstants_;
  uint64_t constantsVersion_ = 1;
  std::array<Binding, 8> attributes_;
  std::array<runtime::Ref<TextureBase>, 8> textures_;
};

}  // namespace platform::gpu
