/*
 * Creates textures from pixels, compressed data, a colour or nothing, and adapts quads to frames.
 * `empty` picks the pixel size and the kind of GPU texture; `fromBitmapData` and `fromColor` build
 * on it, then fill the root and replace its restore callback with one that repeats the fill.
 * `fromAtfData` creates its GPU texture directly, and `fromTexture` just wraps a region of an
 * existing texture.
 */
#include "engine/textures/Texture.h"

#include "engine/core/Engine.h"
#include "engine/errors/MissingContextError.h"
#include "engine/textures/AtfData.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/SubTexture.h"
#include "engine/utils/Color.h"
#include "engine/utils/MathUtil.h"
#include "platform/display/BitmapData.h"
#include "platform/gpu/Context3D.h"
#include "platform/gpu/Context3DProfile.h"
#include "platform/gpu/RectangleTexture.h"
#include "platform/gpu/Texture.h"
#include "runtime/core/Error.h"

namespace engine::textures {

using platform::geom::Rectangle;
using runtime::Ref;
using runtime::Value;

RUNTIME_DEFINE_CLASS(Texture, "engine.textures::Texture",
                     c.accessor("width", &Texture::width)
                         .accessor("height", &Texture::height)
                         .accessor("nativeWidth", &Texture::nativeWidth)
                         .accessor("nativeHeight", &Texture::nativeHeight)
                         .accessor("scale", &Texture::scale)
                         .accessor("format", &Texture::format)
                         .accessor("mipMapping", &Texture::mipMapping)
                         .accessor("premultipliedAlpha", &Texture::premultipliedAlpha)
                         .accessor("repeat", &Texture::repeat, &Texture::setRepeat)
                         .accessor("frame", &Texture::frame))

namespace {

platform::gpu::Context3D& requireContext() {
  platform::gpu::Context3D* context = core::Engine::context();
  if (!context) throw runtime::Exception(Value(runtime::make<errors::MissingContextError>()));
  return *context;
}

}  // namespace

// Shrinks a quad built at the frame's size to the part the texture covers. The vertex order is top
// left, top right, bottom left, bottom right. With a 20 wide texture and a frame of x -4 and width
// 30, deltaRight is 30 - 4 - 20 = 6: the left edge moves from 0 to 4 and the right edge from 30 to
// 24, leaving 20.
void Texture::adjustVertexData(utils::VertexData& vertexData, int vertexID, int count) {
  if (!frame_) return;
  if (count != 4) {
    runtime::raise<runtime::ArgumentError>("Textures with a frame can only be used on quads");
  }
  const Rectangle& f = *frame_;
  const double deltaRight = f.width + f.x - width(), deltaBottom = f.height + f.y - height();
  vertexData.translateVertex(vertexID, -f.x, -f.y);
  vertexData.translateVertex(vertexID + 1, -deltaRight, -f.y);
  vertexData.translateVertex(vertexID + 2, -f.x, -deltaBottom);
  vertexData.translateVertex(vertexID + 3, -deltaRight, -deltaBottom);
}

// Coordinates here already refer to the whole texture; SubTexture overrides this to map them into
// its region.
void Texture::adjustTexCoords(std::vector<double>&, int, int, int) {}

Ref<Rectangle> Texture::frame() const {
  return frame_ ? frame_->clone() : runtime::make<Rectangle>(0, 0, width(), height());
}

Ref<Texture> Texture::empty(double width, double height, bool premultipliedAlpha, bool mipMapping,
                            bool optimizeForRenderToTexture, double scale,
                            const std::string& format) {
  // Resolved before anything else, since the pixel size and the ConcreteTexture both need the
  // final scale.
  if (scale <= 0) scale = core::Engine::contentScaleFactorOfCurrent();
  platform::gpu::Context3D& context = requireContext();
  const auto textureFormat = platform::gpu::Context3DTextureFormat::names.parse(format, "format");
  // Fractions of a pixel are cut off: 50.4 points at scale 2 give 100 pixels, not 101.
  const int origWidth = Value(width * scale).toInt32();
  const int origHeight = Value(height * scale).toInt32();
  const int potWidth = utils::getNextPowerOfTwo(origWidth);
  const int potHeight = utils::getNextPowerOfTwo(origHeight);
  const bool isPot = origWidth == potWidth && origHeight == potHeight;
  // A rectangle texture takes the exact pixel size, but is chosen only for BGRA without mipmaps
  // and outside the constrained profile. At 200x120 pixels it stays 200x120; the other branch
  // allocates 256x128.
  const bool useRectangle =
      !isPot && !mipMapping &&
      core::Engine::current()->profile() != platform::gpu::Context3DProfile::BASELINE_CONSTRAINED &&
      textureFormat == platform::gpu::TextureFormat::BGRA;
  Ref<platform::gpu::TextureBase> base;
  int actualWidth = potWidth, actualHeight = potHeight;
  if (useRectangle) {
    base = context.createRectangleTexture(origWidth, origHeight, textureFormat,
                                          optimizeForRenderToTexture);
    actualWidth = origWidth;
    actualHeight = origHeight;
  } else {
    base = context.createTexture(potWidth, potHeight, textureFormat, optimizeForRenderToTexture, 0);
  }
  auto concrete =
      runtime::make<ConcreteTexture>(base, textureFormat, actualWidth, actualHeight, mipMapping,
                                     premultipliedAlpha, optimizeForRenderToTexture, scale);
  // Default refill after a lost context. The binding is weak so that the texture is not kept alive
  // by a callback it holds itself.
  concrete->setOnRestore(runtime::method(concrete.get(), &ConcreteTexture::clear)->weakBinding());
  if (isPot || useRectangle) return concrete;
  // The padding up to the power of two is hidden behind a region of the requested size. That
  // region owns the concrete texture, so disposing the result releases it too.
  return runtime::make<SubTexture>(concrete, runtime::make<Rectangle>(0, 0, width, height), true);
}

Ref<Texture> Texture::fromBitmapData(const Ref<platform::display::BitmapData>& data,
                                     bool generateMipMaps, bool optimizeForRenderToTexture,
                                     double scale, const std::string& format) {
  if (!data) runtime::throwNullReference();
  // `empty` takes points and multiplies by the scale again: a 300 pixel bitmap at scale 2 is
  // passed as 150 points and gets 300 pixels.
  Ref<Texture> texture = empty(data->width() / scale, data->height() / scale, true, generateMipMaps,
                               optimizeForRenderToTexture, scale, format);
  ConcreteTexture* root = texture->root();
  // Uploads to the root, as the returned texture may be just a region of it.
  root->uploadBitmapData(*data);
  // The callback keeps the bitmap alive (only while lost contexts are handled).
  root->setOnRestore(runtime::fn([root, data] { root->uploadBitmapData(*data); }));
  return texture;
}

Ref<Texture> Texture::fromAtfData(const Ref<runtime::ByteArray>& data, double scale,
                                  bool useMipMaps, Ref<runtime::Function> async) {
  platform::gpu::Context3D& context = requireContext();
  AtfData atf(data);
  auto base = context.createTexture(atf.width(), atf.height(), atf.textureFormat(), false, 0);
  // Size and format come from the data itself, so no padding region is needed; `scale` does not
  // affect the pixel size. Mipmapping is turned on only if it is requested and the data holds more
  // than one texture.
  auto concrete =
      runtime::make<ConcreteTexture>(base, atf.textureFormat(), atf.width(), atf.height(),
                                     useMipMaps && atf.numTextures() > 1, false, false, scale);
  concrete->uploadAtfData(*data, 0, async ? Value(async) : Value(nullptr));
  ConcreteTexture* root = concrete.get();
  // The upload after a lost context leaves out `async`, so the caller's function is passed for the
  // first upload only. The callback holds on to the data for as long as it is installed.
  concrete->setOnRestore(runtime::fn([root, data] { root->uploadAtfData(*data, 0); }));
  return concrete;
}

Ref<Texture> Texture::fromColor(double width, double height, uint32_t color,
                                bool optimizeForRenderToTexture, double scale,
                                const std::string& format) {
  Ref<Texture> texture =
      empty(width, height, true, false, optimizeForRenderToTexture, scale, format);
  ConcreteTexture* root = texture->root();
  // Alpha comes from the top byte: 0x80FF0000 gives 128 / 255, about 0.5, while a plain 0xFF0000
  // has alpha 0 and makes a fully transparent texture.
  const double alpha = utils::Color::getAlpha(color) / 255.0;
  root->clear(color, alpha);
  // `root` is captured as a plain pointer because the root itself stores this callback; a strong
  // reference would keep it alive for good.
  root->setOnRestore(runtime::fn([root, color, alpha] { root->clear(color, alpha); }));
  return texture;
}

Ref<Texture> Texture::fromTexture(const Ref<Texture>& texture, const Ref<Rectangle>& region,
                                  const Ref<Rectangle>& frame) {
  auto sub = runtime::make<SubTexture>(texture, region, false);
  // The frame is shared, not copied: changing the rectangle later changes how this texture adjusts
  // its quads.
  sub->frame_ = frame;
  return sub;
}

}  // namespace engine::textures
