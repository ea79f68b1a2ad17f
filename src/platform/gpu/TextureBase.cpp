#include "platform/gpu/TextureBase.h"

#include <GLES3/gl3.h>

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
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  PixelRows::swapRedBlue(bgra, stride, rgba.data(), w * 4, w, h);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  markUploaded(level);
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
