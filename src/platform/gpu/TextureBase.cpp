#include "platform/gpu/TextureBase.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <vector>

#include "platform/gpu/Context3D.h"
#include "platform/gpu/PixelRows.h"
#include "runtime/core/Error.h"

namespace platform::gpu {

RUNTIME_DEFINE_CLASS(TextureBase, "platform.gpu::TextureBase", c.base<events::EventDispatcher>())

TextureBase::TextureBase(Context3D& context, int width, int height, TextureFormat format,
                         int levels)
    : GpuResource(context), width_(width), height_(height), format_(format), levels_(levels) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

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
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (order_ == Order::Unset) setOrder(Order::Bgra);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (order_ == Order::Bgra && stride % 4 == 0) {
    // Straight from the source's rows, which may be longer than the level's.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, stride / 4);
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bgra);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  } else {
    std::vector<uint8_t> packed(static_cast<size_t>(w) * h * 4);
    if (order_ == Order::Rgba) {
      PixelRows::swapRedBlue(bgra, stride, packed.data(), w * 4, w, h);
    } else {
      for (int y = 0; y < h; ++y)
        std::memcpy(&packed[static_cast<size_t>(y) * w * 4],
                    bgra + static_cast<std::ptrdiff_t>(y) * stride, static_cast<size_t>(w) * 4);
    }
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, packed.data());
  }
  markUploaded(level);
}

void TextureBase::setOrder(Order order) {
  order_ = order;
  const bool swapped = order == Order::Bgra;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swapped ? GL_BLUE : GL_RED);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swapped ? GL_RED : GL_BLUE);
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
  if (order_ != Order::Rgba) {
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (order_ == Order::Bgra) convertToRgba();
    setOrder(Order::Rgba);
  }
  if (!fbo_) {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // Rendering fills level 0: it counts as uploaded.
    glBindTexture(GL_TEXTURE_2D, texture_);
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
}

}  // namespace platform::gpu
