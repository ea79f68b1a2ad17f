#pragma once

#include "engine/textures/Texture.h"
#include "platform/gpu/TextureBase.h"
#include "runtime/core/Value.h"

namespace platform::display {
class BitmapData;
}

namespace engine::textures {

// The texture that owns a GPU object. After a lost and restored context (when the engine
// handles that) it makes a new GPU object of the same kind and size and calls `onRestore` to
// refill it; a texture the callback left empty is cleared.
class ConcreteTexture : public Texture {
  RUNTIME_CLASS
 public:
  ConcreteTexture(runtime::Ref<platform::gpu::TextureBase> base,
                  platform::gpu::TextureFormat format, int width, int height, bool mipMapping,
                  bool premultipliedAlpha, bool optimizedForRenderTexture = false,
                  double scale = 1);
  // ArgumentError 2008 for a format that is none of the texture format names.
  ConcreteTexture(runtime::Ref<platform::gpu::TextureBase> base, const std::string& format,
                  int width, int height, bool mipMapping, bool premultipliedAlpha,
                  bool optimizedForRenderTexture = false, double scale = 1);
  ~ConcreteTexture() override;

  // A bitmap of another size is first placed at the top left of a transparent picture of the
  // texture's size. Mip levels are built when mip-mapping is on.
  void uploadBitmapData(const platform::display::BitmapData& data);
  // `async`: a callback (told of the end with the texture when it declares one parameter),
  // true (asynchronous, nobody told) or anything else (synchronous).
  void uploadAtfData(const runtime::ByteArray& data, int offset = 0,
                     const runtime::Value& async = nullptr);
  // Engine-internal: `data` of the texture's own size, without mip levels, uploaded away from
  // the main thread; `done` is called as `uploadAtfData`'s callback is, once the texture holds
  // it. False, nothing done, for any other bitmap or texture.
  bool uploadBitmapDataAsync(const runtime::Ref<platform::display::BitmapData>& data,
                             const runtime::Ref<runtime::Function>& done);
  // MissingContextError without a context; other failures reach the caller and leave the
  // texture counted as unfilled.
  void clear(uint32_t color = 0, double alpha = 0.0);
  // Engine-internal: a new GPU object of the same kind, size and format.
  void createBase();

  void dispose() override;

  double width() const override { return width_ / scale_; }
  double height() const override { return height_ / scale_; }
  double nativeWidth() const override { return width_; }
  double nativeHeight() const override { return height_; }
  double scale() const override { return scale_; }
  platform::gpu::TextureBase* base() const override { return base_.get(); }
  ConcreteTexture* root() const override { return const_cast<ConcreteTexture*>(this); }
  platform::gpu::TextureFormat textureFormat() const override { return format_; }
  bool mipMapping() const override { return mipMapping_; }
  bool premultipliedAlpha() const override { return premultipliedAlpha_; }
  bool optimizedForRenderTexture() const { return optimizedForRenderTexture_; }
  bool dataUploaded() const { return dataUploaded_; }

  const runtime::Ref<runtime::Function>& onRestore() const { return onRestore_; }
  // Kept only while the engine handles lost contexts.
  void setOnRestore(const runtime::Ref<runtime::Function>& value);

 private:
  void onContextCreated();
  runtime::Ref<runtime::Function> restoreListener();
  // Calls `done` after the GPU texture's next "textureReady".
  void onceReady(const runtime::Ref<runtime::Function>& done);

  runtime::Ref<platform::gpu::TextureBase> base_;
  platform::gpu::TextureFormat format_;
  int width_, height_;
  bool mipMapping_, premultipliedAlpha_, optimizedForRenderTexture_;
  double scale_;
  runtime::Ref<runtime::Function> onRestore_;
  bool dataUploaded_ = false;
};

}  // namespace engine::textures
