#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/events/EventDispatcher.h"
#include "platform/gpu/Context3DTextureFormat.h"
#include "platform/gpu/GpuResource.h"
#include "runtime/formats/ByteArray.h"

namespace platform::gpu {

// A GPU texture in RGBA8 storage whatever its format. A texture that receives pixels before it
// is ever rendered into keeps their BGRA bytes as they are and has GL swap red and blue when
// sampling, so an upload is one straight copy; one first rendered into keeps RGBA, and its
// uploads swap the channels. Rendering into a texture that holds BGRA turns it into RGBA once.
// Storage is taken level by level as pixels arrive (a texture never given mip levels holds
// none); a texture sampled before any upload shows the driver's fresh storage.
class TextureBase : public events::EventDispatcher, public GpuResource {
  RUNTIME_CLASS
 public:
  TextureBase(Context3D& context, int width, int height, TextureFormat format, int levels);
  ~TextureBase() override;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  void dispose() { releaseResource(); }
  size_t gpuBytes() const override;

  // Level 0 from `source`, which has the texture's size, on a background thread with a GL
  // context of its own, so that neither the driver's storage nor the copy costs the main thread
  // a frame; where the platform has no such context, on the main thread at delivery. Ends with
  // "textureReady" on this texture in a later "loads" phase, also when a later upload or
  // rendering into the texture took its place (the later content stays). Until then the texture
  // samples as before.
  void uploadFromBitmapDataAsync(const runtime::Ref<display::BitmapData>& source);
  // Engine-internal: level 0 from BGRA rows at its top left (cut where they are larger,
  // transparent where they do not reach), and with `mipLevels` every further level made from
  // it on the GPU before the texture is first drawn, so no padded copy or mip picture is drawn
  // here.
  void uploadAtTopLeft(const uint8_t* bgra, int width, int height, int stride, bool mipLevels);
  // The same from a bitmap. A large texture's first pixels go in on the background context,
  // where the driver's fresh storage costs no frame; the texture behaves as if they were in at
  // once: its first draw or write waits for them.
  void uploadAtTopLeft(const display::BitmapData& source, bool mipLevels);

 protected:
  // Uploads `levelWidth` × `levelHeight` BGRA pixels (top row first) of a larger or equal source.
  void uploadPixels(int level, const uint8_t* bgra, int sourceWidth, int sourceHeight, int stride);
  // The level's BGRA pixels from `offset`; RangeError when the array is too short.
  void uploadBytes(int level, const runtime::ByteArray& data, uint32_t offset);
  int levelWidth(int level) const { return std::max(1, width_ >> level); }
  int levelHeight(int level) const { return std::max(1, height_ >> level); }
  int levels() const { return levels_; }

 private:
  friend class Context3D;
  void releaseGl() override;
  enum class Order { Unset, Bgra, Rgba };
  // The bound GL texture, named on first need; a write supersedes an upload under way.
  void bindForWriting();
  // Storage for `level` of the bound texture, when it has none.
  void reserveLevel(int level);
  // BGRA rows into the bound texture's `level` at (x, y), in the texture's channel order.
  void writeRows(int level, int x, int y, const uint8_t* bgra, int width, int height, int stride);
  // The GL name for sampling, with storage for level 0 and the levels made from it when due.
  uint32_t sampledName();
  // Levels 1 and further from level 0.
  void makeMipLevels();
  void finishAsync(uint32_t generation, uint32_t name, const uint8_t* bgra, int stride);
  // Level 0 as the GL texture `name` holds it, in place of whatever the texture held.
  void adoptLevel0(uint32_t name);
  struct Background;
  // Whether the upload went to the background context; false where there is none.
  bool uploadInBackground(const display::BitmapData& source, bool mipLevels);
  // The background upload under way, waited for and taken in, so the texture holds it.
  void settle();
  // GL_TEXTURE_MAX_LEVEL covers the contiguous uploaded levels from 0.
  void markUploaded(int level);
  void setOrder(Order order);
  // The uploaded levels' BGRA bytes swapped to RGBA in place, through a read-back.
  void convertToRgba();
  // The framebuffer that renders into level 0, made on first use.
  uint32_t framebuffer(bool depthAndStencil);

  uint32_t texture_ = 0;
  int width_, height_;
  TextureFormat format_;
  int levels_;
  uint32_t uploaded_ = 0;
  uint32_t defined_ = 0;      // levels with storage
  uint32_t writes_ = 0;       // counts writes, so an asynchronous upload knows it was superseded
  bool mipsPending_ = false;  // levels to make from level 0 before the next draw
  Order order_ = Order::Unset;
  std::shared_ptr<Background> background_;  // level 0 under way on the background context
  uint32_t fbo_ = 0, depthStencil_ = 0;
};

}  // namespace platform::gpu
