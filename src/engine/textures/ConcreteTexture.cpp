/*
 * Fills, clears and recreates the GPU texture held in base_. The uploads and clear() set
 * dataUploaded_, while createBase() resets it, so after a context is restored the flag tells
 * whether the restore callback put anything into the new texture. The restore listener is
 * registered on the engine only while a callback is set, and dispose() or the destructor takes it
 * off again.
 */
#include "engine/textures/ConcreteTexture.h"

#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/errors/MissingContextError.h"
#include "engine/utils/Color.h"
#include "engine/utils/MathUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/Context3D.h"
#include "platform/gpu/RectangleTexture.h"
#include "platform/gpu/Texture.h"

namespace engine::textures {

using runtime::Ref;
using runtime::Value;

RUNTIME_DEFINE_CLASS(ConcreteTexture, "engine.textures::ConcreteTexture",
                     c.base<Texture>()
                         .accessor("onRestore", &ConcreteTexture::onRestore,
                                   &ConcreteTexture::setOnRestore)
                         .method("clear", &ConcreteTexture::clear))

namespace {

platform::gpu::Context3D& requireContext() {
  platform::gpu::Context3D* context = core::Engine::context();
  if (!context) throw runtime::Exception(Value(runtime::make<errors::MissingContextError>()));
  return *context;
}

}  // namespace

// A scale of zero or less becomes 1, because width() and height() divide by it. A 512 pixel wide
// texture at scale 2 reports a width of 256.
ConcreteTexture::ConcreteTexture(Ref<platform::gpu::TextureBase> base,
                                 platform::gpu::TextureFormat format, int width, int height,
                                 bool mipMapping, bool premultipliedAlpha,
                                 bool optimizedForRenderTexture, double scale)
    : base_(std::move(base)),
      format_(format),
      width_(width),
      height_(height),
      mipMapping_(mipMapping),
      premultipliedAlpha_(premultipliedAlpha),
      optimizedForRenderTexture_(optimizedForRenderTexture),
      scale_(scale <= 0 ? 1.0 : scale) {}

ConcreteTexture::ConcreteTexture(Ref<platform::gpu::TextureBase> base, const std::string& format,
                                 int width, int height, bool mipMapping, bool premultipliedAlpha,
                                 bool optimizedForRenderTexture, double scale)
    : ConcreteTexture(std::move(base),
                      platform::gpu::Context3DTextureFormat::names.parse(format, "format"), width,
                      height, mipMapping, premultipliedAlpha, optimizedForRenderTexture, scale) {}

ConcreteTexture::~ConcreteTexture() {
  // A texture dropped without dispose would leave its restore listener on the engine for good.
  if (!onRestore_) return;
  if (core::Engine* engine = core::Engine::current())
    engine->removeEventListener(events::Event::CONTEXT3D_CREATE, restoreListener());
}

void ConcreteTexture::uploadBitmapData(const platform::display::BitmapData& data) {
  // A bitmap of another size lands at the top left of transparent pixels; mip levels are made
  // from level 0 on the GPU.
  base_->uploadAtTopLeft(data, mipMapping_ && dynamic_cast<platform::gpu::Texture*>(base_.get()));
  // Set only after the upload call returns, so an upload that throws does not mark the texture as
  // filled.
  dataUploaded_ = true;
}

void ConcreteTexture::uploadAtfData(const runtime::ByteArray& data, int offset,
                                    const Value& async) {
  auto* callback = async.as<runtime::Function>();
  const bool isAsync = callback || (async.isBoolean() && async.asBoolean());
  // Compressed data needs a platform Texture. Any other base, such as the rectangle texture
  // createBase() makes for other sizes, ends in a null reference error before anything is
  // uploaded.
  auto* pot = dynamic_cast<platform::gpu::Texture*>(base_.get());
  if (!pot) runtime::throwNullReference();
  pot->uploadCompressedTextureFromByteArray(data, static_cast<uint32_t>(offset), isAsync);
  // Already true while an asynchronous upload is still running, which keeps onContextCreated()
  // from clearing a texture whose restore callback has just started one.
  dataUploaded_ = true;
  // Only an upload under way ends with the ready event: a refused one leaves no listener waiting.
  if (callback) onceReady(Ref<runtime::Function>(callback));
}

bool ConcreteTexture::uploadBitmapDataAsync(const Ref<platform::display::BitmapData>& data,
                                            const Ref<runtime::Function>& done) {
  if (!data) runtime::throwNullReference();
  // Checked before the listener is added, so a false result leaves no trace and the caller can
  // still upload by another route.
  if (mipMapping_ || data->width() != width_ || data->height() != height_) return false;
  onceReady(done);
  base_->uploadFromBitmapDataAsync(data);
  dataUploaded_ = true;
  return true;
}

void ConcreteTexture::onceReady(const Ref<runtime::Function>& done) {
  // The listener holds this texture, so it stays alive until the upload ends. It also holds the
  // GPU texture it was added to, since createBase() may have replaced base_ by then.
  Ref<ConcreteTexture> self(this);
  Ref<platform::gpu::TextureBase> gpuTexture(base_);
  // The function needs a reference to itself in order to be removed, so it lives in a shared slot
  // that it also captures. Emptying the slot at the end breaks that ownership cycle.
  auto listener = std::make_shared<Ref<runtime::Function>>();
  *listener = runtime::fn([self, done, gpuTexture, listener](Value) {
    // Removed before the callback runs, so a further upload started inside it does not trigger
    // this listener again.
    gpuTexture->removeEventListener(platform::gpu::Texture::TEXTURE_READY, *listener);
    if (done->length() == 1)
      (*done)(self);
    else
      (*done)();
    listener->reset();
  });
  gpuTexture->addEventListener(platform::gpu::Texture::TEXTURE_READY, *listener);
}

void ConcreteTexture::clear(uint32_t color, double alpha) {
  platform::gpu::Context3D& context = requireContext();
  // With premultiplied alpha the colour channels must already carry the alpha: red 255 at alpha
  // 0.5 becomes 127. At alpha 1 the multiplication would change nothing.
  if (premultipliedAlpha_ && alpha < 1.0) {
    color = utils::Color::rgb(static_cast<int>(utils::Color::getRed(color) * alpha),
                              static_cast<int>(utils::Color::getGreen(color) * alpha),
                              static_cast<int>(utils::Color::getBlue(color) * alpha));
  }
  context.setRenderToTexture(base_, false, 0, 0);
  // The destructor switches rendering back to the back buffer even when the clear throws, so later
  // drawing does not land in this texture.
  struct BackBuffer {
    platform::gpu::Context3D& context;
    ~BackBuffer() { context.setRenderToBackBuffer(); }
  } restore{context};
  core::RenderSupport::clear(color, alpha);
  dataUploaded_ = true;
}

void ConcreteTexture::createBase() {
  platform::gpu::Context3D& context = requireContext();
  // Both sides must be powers of two for an ordinary texture: 256 x 128 gets one, 300 x 128 gets a
  // rectangle texture.
  if (width_ == utils::getNextPowerOfTwo(width_) && height_ == utils::getNextPowerOfTwo(height_)) {
    base_ = context.createTexture(width_, height_, format_, optimizedForRenderTexture_, 0);
  } else {
    base_ = context.createRectangleTexture(width_, height_, format_, optimizedForRenderTexture_);
  }
  // The new GPU object holds none of the old contents, so it counts as unfilled until an upload or
  // clear().
  dataUploaded_ = false;
}

void ConcreteTexture::dispose() {
  // The GPU object goes first, then the restore listener, so a later context does not recreate a
  // disposed texture. setOnRestore() raises without an engine, hence the separate branch.
  if (base_) base_->dispose();
  // Without an engine there is no listener left to remove.
  if (core::Engine::current())
    setOnRestore(nullptr);
  else
    onRestore_.reset();
  Texture::dispose();
}

Ref<runtime::Function> ConcreteTexture::restoreListener() {
  // Adding and removing both go through here so that they name the same method of the same object.
  // The weak binding keeps the engine's listener list from holding the texture alive.
  return runtime::method(this, &ConcreteTexture::onContextCreated)->weakBinding();
}

void ConcreteTexture::setOnRestore(const Ref<runtime::Function>& value) {
  core::Engine* engine = core::Engine::current();
  if (!engine) runtime::throwNullReference();
  // Removing first means that replacing one callback with another leaves a single registration.
  // When lost contexts are not handled, the value is dropped and onRestore() returns null.
  engine->removeEventListener(events::Event::CONTEXT3D_CREATE, restoreListener());
  if (core::Engine::handleLostContext() && value) {
    onRestore_ = value;
    engine->addEventListener(events::Event::CONTEXT3D_CREATE, restoreListener());
  } else {
    onRestore_.reset();
  }
}

void ConcreteTexture::onContextCreated() {
  // The restore callback may release the last outside reference to this texture, and members are
  // still read after it returns.
  Ref<ConcreteTexture> keepAlive(this);
  createBase();
  if (onRestore_) (*onRestore_)();
  // createBase() reset the flag, so it is true here only if the callback filled the texture.
  // Otherwise the default clear makes it fully transparent.
  if (!dataUploaded_) clear();
}

}  // namespace engine::textures
