#include "platform/gpu/TextureBase.h"

#include <GLES3/gl3.h>

#include <cairo.h>

#include <atomic>
#include <cstring>
#include <future>
#include <vector>

#include "platform/app/Worker.h"
#include "platform/display/ImageCodec.h"
#include "platform/gpu/Context3D.h"
#include "platform/gpu/PixelRows.h"
#include "platform/gpu/SharedContext.h"
#include "platform/gpu/Texture.h"
#include "runtime/core/Error.h"

namespace platform::gpu {

RUNTIME_DEFINE_CLASS(TextureBase, "platform.gpu::TextureBase", c.base<events::EventDispatcher>())

namespace {

// A new bound texture. The sampler objects decide filtering; a filter without mip levels here
// lets the driver take storage for level 0 alone.
GLuint newTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  return name;
}

void swapWhenSampling(bool swapped) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swapped ? GL_BLUE : GL_RED);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swapped ? GL_RED : GL_BLUE);
}

// Level 0 of a new texture from BGRA rows, on the calling thread's context.
GLuint newTextureOf(const uint8_t* bgra, int width, int height, int stride) {
  const GLuint name = newTexture();
  swapWhenSampling(true);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, stride / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bgra);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  return name;
}

// Transparent rows into level 0 of the bound texture: a few rows at a time from one block of
// zeros, instead of a transparent copy of the level.
void clearRows(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const int rows = std::max(1, (64 << 10) / (width * 4));
  const std::vector<uint8_t> zeros(static_cast<size_t>(rows) * width * 4, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int row = y; row < y + height; row += rows) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, row, width, std::min(rows, y + height - row), GL_RGBA,
                    GL_UNSIGNED_BYTE, zeros.data());
  }
}

// Level 0 of a new `width` × `height` texture with `pixels` at its top left (cut where they are
// larger, transparent where they do not reach), on the calling thread's context.
GLuint newPaddedTextureOf(cairo_surface_t* pixels, int width, int height) {
  const int w = std::min(cairo_image_surface_get_width(pixels), width);
  const int h = std::min(cairo_image_surface_get_height(pixels), height);
  const GLuint name = newTexture();
  swapWhenSampling(true);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, cairo_image_surface_get_stride(pixels) / 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                  cairo_image_surface_get_data(pixels));
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  clearRows(w, 0, width - w, h);
  clearRows(0, h, width, height - h);
  glBindTexture(GL_TEXTURE_2D, 0);
  return name;
}

}  // namespace

TextureBase::TextureBase(Context3D& context, int width, int height, TextureFormat format,
                         int levels)
    : GpuResource(context), width_(width), height_(height), format_(format), levels_(levels) {}

TextureBase::~TextureBase() {
  releaseResource();
}

size_t TextureBase::gpuBytes() const {
  size_t total = 0;
  for (int l = 0; l < levels_; ++l)
    total += static_cast<size_t>(levelWidth(l)) * levelHeight(l) * 4;
  return total;
}

void TextureBase::uploadPixels(int level, const uint8_t* bgra, int sourceWidth, int sourceHeight,
                               int stride) {
  context();
  if (!bgra) runtime::raise<runtime::ArgumentError>("Parameter source must be non-null.", 2007);
  if (level < 0 || level >= levels_)
    runtime::raise<runtime::ArgumentError>("Mip level " + std::to_string(level) +
                                           " is out of range.");
  int w = levelWidth(level), h = levelHeight(level);
  if (sourceWidth < w || sourceHeight < h)
    runtime::raise<runtime::ArgumentError>(
        "Source of " + std::to_string(sourceWidth) + "x" + std::to_string(sourceHeight) +
        " pixels is smaller than the level's " + std::to_string(w) + "x" + std::to_string(h) + ".");
  bindForWriting();
  if (order_ == Order::Unset) setOrder(Order::Bgra);
  reserveLevel(level);
  writeRows(level, 0, 0, bgra, w, h, stride);
  markUploaded(level);
}

void TextureBase::bindForWriting() {
  settle();
  ++writes_;
  if (!texture_) texture_ = newTexture();
  glBindTexture(GL_TEXTURE_2D, texture_);
}

void TextureBase::reserveLevel(int level) {
  if (defined_ & (1u << level)) return;
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, levelWidth(level), levelHeight(level), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  defined_ |= 1u << level;
}

void TextureBase::writeRows(int level, int x, int y, const uint8_t* bgra, int width, int height,
                            int stride) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (order_ == Order::Bgra && stride % 4 == 0) {
    // Straight from the source's rows, which may be longer than the written ones.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, stride / 4);
    glTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bgra);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    return;
  }
  std::vector<uint8_t> packed(static_cast<size_t>(width) * height * 4);
  if (order_ == Order::Rgba) {
    PixelRows::swapRedBlue(bgra, stride, packed.data(), width * 4, width, height);
  } else {
    for (int row = 0; row < height; ++row)
      std::memcpy(&packed[static_cast<size_t>(row) * width * 4],
                  bgra + static_cast<std::ptrdiff_t>(row) * stride, static_cast<size_t>(width) * 4);
  }
  glTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                  packed.data());
}

void TextureBase::uploadAtTopLeft(const uint8_t* bgra, int width, int height, int stride,
                                  bool mipLevels) {
  context();
  if (!bgra) runtime::raise<runtime::ArgumentError>("Parameter source must be non-null.", 2007);
  const int w = std::min(width, width_), h = std::min(height, height_);
  bindForWriting();
  if (order_ == Order::Unset) setOrder(Order::Bgra);
  reserveLevel(0);
  writeRows(0, 0, 0, bgra, w, h, stride);
  clearRows(w, 0, width_ - w, h);
  clearRows(0, h, width_, height_ - h);
  markUploaded(0);
  // The further levels are made when the texture is first drawn: one that is never drawn costs
  // neither their time nor their storage.
  mipsPending_ = mipLevels && levels_ > 1;
}

void TextureBase::uploadAtTopLeft(const display::BitmapData& source, bool mipLevels) {
  if (!uploadInBackground(source, mipLevels)) {
    uploadAtTopLeft(source.pixels(), source.width(), source.height(), source.stride(), mipLevels);
  }
}

// Level 0 made on the background context: its GL name once there, and the pixels it came from.
struct TextureBase::Background {
  // The bitmap's pixels, or, while it has none yet, its picture, decoded by whoever does the work.
  explicit Background(const display::BitmapData& source)
      : pixels(source.holdsPixels() || !source.picture() ? source.sharedPixels() : nullptr),
        picture(source.picture()) {}
  ~Background() {
    if (pixels) cairo_surface_destroy(pixels);
  }
  cairo_surface_t* decoded() {
    if (!pixels) pixels = display::ImageCodec::decodePixels(*picture).release();
    return pixels;
  }
  cairo_surface_t* pixels;
  std::shared_ptr<const std::vector<uint8_t>> picture;
  bool mipLevels = false;
  // Set by whichever side starts the work first: a draw that comes before the job started does
  // the upload itself instead of waiting behind the worker's other jobs.
  std::atomic<bool> claimed = false;
  std::promise<GLuint> made;
  std::future<GLuint> name = made.get_future();
};

bool TextureBase::uploadInBackground(const display::BitmapData& source, bool mipLevels) {
  // Small storage costs the driver little; a texture holding RGBA or levels is written in place.
  constexpr size_t kBackgroundBytes = 1 << 20;
  std::shared_ptr<SharedContext> shared = context().sharedContext();
  if (!shared || gpuBytes() < kBackgroundBytes || order_ == Order::Rgba || uploaded_ & ~1u)
    return false;
  ++writes_;
  releaseGl();
  auto job = std::make_shared<Background>(source);
  job->mipLevels = mipLevels && levels_ > 1;
  background_ = job;
  const int width = width_, height = height_;
  runtime::Ref<TextureBase> self(this);
  app::Worker::instance().post<GLuint>(
      [shared, job, width, height] {
        GLuint name = 0;
        if (!job->claimed.exchange(true) && job->decoded())
          shared->run([&] { name = newPaddedTextureOf(job->pixels, width, height); });
        job->made.set_value(name);
        return name;
      },
      [self, job](GLuint&) {
        // Taken in here unless a draw or write took it in first; dropped when a later upload or
        // the texture's release replaced it.
        if (self->background_ == job) {
          self->settle();
        } else if (job->name.valid()) {
          const GLuint name = job->name.get();
          if (name) glDeleteTextures(1, &name);
        }
      });
  return true;
}

void TextureBase::settle() {
  if (!background_) return;
  const std::shared_ptr<Background> job = std::move(background_);
  const bool started = job->claimed.exchange(true);
  if (const GLuint name = started ? job->name.get() : 0) {
    adoptLevel0(name);
    mipsPending_ = job->mipLevels;
    return;
  }
  // Not started yet, or the background context closed first: the pixels go in here.
  // A picture that does not decode leaves the texture empty, as the bitmap raises on its own use;
  // once the worker started, it has decoded already (or failed to).
  cairo_surface_t* pixels = started ? job->pixels : job->decoded();
  if (!pixels) return;
  uploadAtTopLeft(cairo_image_surface_get_data(pixels), cairo_image_surface_get_width(pixels),
                  cairo_image_surface_get_height(pixels), cairo_image_surface_get_stride(pixels),
                  job->mipLevels);
}

void TextureBase::adoptLevel0(uint32_t name) {
  releaseGl();  // whatever was sampled or rendered before
  texture_ = name;
  defined_ = 1;
  order_ = Order::Bgra;
  glBindTexture(GL_TEXTURE_2D, texture_);
  markUploaded(0);
}

void TextureBase::makeMipLevels() {
  mipsPending_ = false;
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels_ - 1);
  glGenerateMipmap(GL_TEXTURE_2D);
  for (int level = 1; level < levels_; ++level) {
    defined_ |= 1u << level;
    uploaded_ |= 1u << level;
  }
}

uint32_t TextureBase::sampledName() {
  settle();
  if (!(defined_ & 1u)) {
    if (!texture_) texture_ = newTexture();
    glBindTexture(GL_TEXTURE_2D, texture_);
    reserveLevel(0);
  }
  if (mipsPending_) makeMipLevels();
  return texture_;
}

void TextureBase::uploadFromBitmapDataAsync(const runtime::Ref<display::BitmapData>& source) {
  Context3D& owner = context();
  if (!source) runtime::raise<runtime::TypeError>("Parameter source must be non-null.", 2007);
  if (source->width() != width_ || source->height() != height_)
    runtime::raise<runtime::ArgumentError>("The bitmap's size is not the texture's.", 2005);
  const uint32_t generation = ++writes_;
  std::shared_ptr<SharedContext> shared = owner.sharedContext();
  // Cairo counts its references atomically: the pixels may go on either thread.
  cairo_surface_t* pixels = source->sharedPixels();
  const int w = width_, h = height_;
  runtime::Ref<TextureBase> self(this);
  app::Worker::instance().post<GLuint>(
      [shared, pixels, w, h] {
        GLuint name = 0;
        if (shared) {
          shared->run([&] {
            name = newTextureOf(cairo_image_surface_get_data(pixels), w, h,
                                cairo_image_surface_get_stride(pixels));
          });
        }
        return name;
      },
      [self, generation, pixels](GLuint& name) {
        self->finishAsync(generation, name, cairo_image_surface_get_data(pixels),
                          cairo_image_surface_get_stride(pixels));
        cairo_surface_destroy(pixels);
      });
}

void TextureBase::finishAsync(uint32_t generation, uint32_t name, const uint8_t* bgra, int stride) {
  if (isDisposed() || generation != writes_) {
    if (name) glDeleteTextures(1, &name);
  } else if (name) {
    adoptLevel0(name);
  } else {
    uploadPixels(0, bgra, width_, height_, stride);
  }
  dispatchEvent(runtime::make<events::Event>(Texture::TEXTURE_READY));
}

void TextureBase::setOrder(Order order) {
  order_ = order;
  swapWhenSampling(order == Order::Bgra);
}

void TextureBase::convertToRgba() {
  GLuint reader = 0;
  glGenFramebuffers(1, &reader);
  glBindFramebuffer(GL_FRAMEBUFFER, reader);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int level = 0; level < levels_; ++level) {
    if (!(uploaded_ & (1u << level))) continue;
    const int w = levelWidth(level), h = levelHeight(level);
    std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 4);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, level);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    PixelRows::swapRedBlue(bytes.data(), w * 4, bytes.data(), w * 4, w, h);
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &reader);
  setOrder(Order::Rgba);
}

void TextureBase::uploadBytes(int level, const runtime::ByteArray& data, uint32_t offset) {
  int w = levelWidth(level), h = levelHeight(level);
  auto bytes = data.bytes();
  if (offset > bytes.size() || bytes.size() - offset < static_cast<size_t>(w) * h * 4)
    runtime::raise<runtime::RangeError>("The byte array holds fewer pixels than the texture.");
  uploadPixels(level, bytes.data() + offset, w, h, w * 4);
}

void TextureBase::markUploaded(int level) {
  uploaded_ |= 1u << level;
  int contiguous = 0;
  while (contiguous < levels_ && (uploaded_ & (1u << contiguous))) ++contiguous;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, std::max(contiguous - 1, 0));
}

uint32_t TextureBase::framebuffer(bool depthAndStencil) {
  bindForWriting();
  if (order_ != Order::Rgba) {
    if (order_ == Order::Bgra) convertToRgba();
    setOrder(Order::Rgba);
  }
  if (!fbo_) {
    reserveLevel(0);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // Rendering fills level 0: it counts as uploaded.
    markUploaded(0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (depthAndStencil && !depthStencil_) {
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            depthAndStencil ? depthStencil_ : 0);
  return fbo_;
}

void TextureBase::releaseGl() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
  if (texture_) glDeleteTextures(1, &texture_);
  fbo_ = depthStencil_ = texture_ = 0;
  defined_ = uploaded_ = 0;
  mipsPending_ = false;
  // One not started yet is skipped; a texture made already goes when it is handed back.
  if (background_) background_->claimed = true;
  background_.reset();
}

}  // namespace platform::gpu
