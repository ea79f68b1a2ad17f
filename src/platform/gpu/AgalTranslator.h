#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::gpu {

// The sampler token of one texture register, as the fragment program declares it.
struct AgalSampler {
  uint32_t bits = 0;  // the 32-bit sampler word: format, dimension, special, wrap, mip, filter
  int bias = 0;       // LOD bias × 8

  uint32_t field(uint32_t shift) const { return (bits >> shift) & 0xf; }
  uint32_t dimension() const { return field(12); }  // 0 2d, 1 cube, 2 3d
  bool repeat() const { return field(20) != 0; }
  uint32_t mip() const { return field(24); }  // 0 none, 1 nearest, 2 linear
  bool linear() const { return field(28) != 0; }
};

// GLSL ES 3.00 sources of one AGAL vertex/fragment pair and what the pair reads.
struct AgalShaders {
  std::string vertex;
  std::string fragment;
  uint32_t attributes = 0;    // bit i: va_i is read
  int vertexConstants = 0;    // registers of vc[] the shader declares
  int fragmentConstants = 0;  // registers of fc[]
  std::array<std::optional<AgalSampler>, 8> samplers;
};

// Translates AGAL byte code to GLSL ES 3.00. The vertex shader reads the uniform `yFlip`
// (-1 while a texture is the render target, so that textures are never upside down) and maps the
// 0..w depth range to GL's -w..w.
class AgalTranslator {
 public:
  // Raises a runtime Error when either program is empty, malformed or of the wrong type.
  static AgalShaders translate(std::span<const uint8_t> vertexProgram,
                               std::span<const uint8_t> fragmentProgram);
};

}  // namespace platform::gpu
