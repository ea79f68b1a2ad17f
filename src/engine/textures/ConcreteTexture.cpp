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

// The next mip level: each pixel the mean of a 2 × 2 block of the level above (edge pixels
// repeat where the level above is one pixel thin).
std::vector<uint8_t> halve(const uint8_t* src, size_t stride, int w, int h, int nw, int nh) {
  std::vector<uint8_t> out(static_cast<size_t>(nw) * nh * 4);
  for (int y = 0; y < nh; ++y) {
    const uint8_t* row0 = src + std::min(2 * y, h - 1) * stride;
    const uint8_t* row1 = src + std::min(2 * y + 1, h - 1) * stride;
    for (int x = 0; x < nw; ++x) {
      const int x0 = std::min(2 * x, w - 1) * 4, x1 = std::min(2 * x + 1, w - 1) * 4;
      for (int k = 0; k < 4; ++k) {
        const int sum = row0[x0 + k] + row0[x1 + k] + row1[x0 + k] + row1[x1 + k];
        out[(static_cast<size_t>(y) * nw + x) * 4 + k] = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  return out;
}

}  // namespace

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
  const uint8_t* bgra = data.pixels();
  const int width = data.width(), height = data.height(), stride = data.stride();
  if (width == width_ && height == height_) {
    uploadLevels(bgra, static_cast<size_t>(stride));  // straight from the bitmap's rows
  } else {
    // The texture's own size, the source at the top left of transparent pixels.
    std::vector<uint8_t> level(static_cast<size_t>(width_) * height_ * 4, 0);
    const int rows = std::min(height, height_), bytes = std::min(width, width_) * 4;
    for (int y = 0; y < rows; ++y) {
      std::memcpy(&level[static_cast<size_t>(y) * width_ * 4],
                  bgra + static_cast<size_t>(y) * stride, static_cast<size_t>(bytes));
    }
    uploadLevels(level.data(), static_cast<size_t>(width_) * 4);
  }
  dataUploaded_ = true;
}

void ConcreteTexture::uploadLevels(const uint8_t* bgra, size_t stride) {
  auto* pot = dynamic_cast<platform::gpu::Texture*>(base_.get());
  if (!pot) {
    dynamic_cast<platform::gpu::RectangleTexture&>(*base_).uploadFromPixels(
        bgra, width_, height_, static_cast<int>(stride));
    return;
  }
  pot->uploadFromPixels(bgra, width_, height_, static_cast<int>(stride), 0);
  std::vector<uint8_t> level;
  int w = width_, h = height_;
  for (uint32_t mip = 1; mipMapping_ && (w > 1 || h > 1); ++mip) {
    const int nw = std::max(1, w >> 1), nh = std::max(1, h >> 1);
    level = mip == 1 ? halve(bgra, stride, w, h, nw, nh)
                     : halve(level.data(), static_cast<size_t>(w) * 4, w, h, nw, nh);
    pot->uploadFromPixels(level.data(), nw, nh, nw * 4, mip);
    w = nw;
    h = nh;
  }
}

void ConcreteTexture::uploadAtfData(const runtime::ByteArray& data, int offset,
                                    const Value& async) {
  auto* callback = async.as<runtime::Function>();
  const bool isAsync = callback || (async.isBoolean() && async.asBoolean());
  auto* pot = dynamic_cast<platform::gpu::Texture*>(base_.get());
  if (!pot) runtime::throwNullReference();
  if (callback) {
    Ref<ConcreteTexture> self(this);
    Ref<runtime::Function> done(callback);
    Ref<platform::gpu::Texture> gpuTexture(pot);
    auto listener = std::make_shared<Ref<runtime::Function>>();
    *listener = runtime::fn([self, done, gpuTexture, listener](Value) {
      gpuTexture->removeEventListener(platform::gpu::Texture::TEXTURE_READY, *listener);
      if (done->length() == 1)
        (*done)(self);
      else
        (*done)();
      listener->reset();
    });
    pot->addEventListener(platform::gpu::Texture::TEXTURE_READY, *listener);
  }
  pot->uploadCompressedTextureFromByteArray(data, static_cast<uint32_t>(offset), isAsync);
  dataUploaded_ = true;
}

void ConcreteTexture::clear(uint32_t color, double alpha) {
  platform::gpu::Context3D& context = requireContext();
  if (premultipliedAlpha_ && alpha < 1.0) {
    color = utils::Color::rgb(static_cast<int>(utils::Color::getRed(color) * alpha),
                              static_cast<int>(utils::Color::getGreen(color) * alpha),
                              static_cast<int>(utils::Color::getBlue(color) * alpha));
  }
  context.setRenderToTexture(base_, false, 0, 0);
  struct BackBuffer {
    platform::gpu::Context3D& context;
    ~BackBuffer() { context.setRenderToBackBuffer(); }
  } restore{context};
  core::RenderSupport::clear(color, alpha);
  dataUploaded_ = true;
}

void ConcreteTexture::createBase() {
  platform::gpu::Context3D& context = requireContext();
  if (width_ == utils::getNextPowerOfTwo(width_) && height_ == utils::getNextPowerOfTwo(height_)) {
    base_ = context.createTexture(width_, height_, format_, optimizedForRenderTexture_, 0);
  } else {
    base_ = context.createRectangleTexture(width_, height_, format_, optimizedForRenderTexture_);
  }
  dataUploaded_ = false;
}

void ConcreteTexture::dispose() {
  if (base_) base_->dispose();
  // Without an engine there is no listener left to remove.
  if (core::Engine::current())
    setOnRestore(nullptr);
  else
    onRestore_.reset();
  Texture::dispose();
}

Ref<runtime::Function> ConcreteTexture::restoreListener() {
  return runtime::method(this, &ConcreteTexture::onContextCreated)->weakBinding();
}

void ConcreteTexture::setOnRestore(const Ref<runtime::Function>& value) {
  core::Engine* engine = core::Engine::current();
  if (!engine) runtime::throwNullReference();
  engine->removeEventListener(events::Event::CONTEXT3D_CREATE, restoreListener());
  if (core::Engine::handleLostContext() && value) {
    onRestore_ = value;
    engine->addEventListener(events::Event::CONTEXT3D_CREATE, restoreListener());
  } else {
    onRestore_.reset();
  }
}

void ConcreteTexture::onContextCreated() {
  Ref<ConcreteTexture> keepAlive(this);
  createBase();
  if (onRestore_) (*onRestore_)();
  if (!dataUploaded_) clear();
}

}  // namespace engine::textures
