#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Object.h"
#include "runtime/formats/ByteArray.h"

namespace platform::gpu {
class Context3D;
class Program3D;
}  // namespace platform::gpu

namespace engine::agal {

// Turns AGAL shader text into AGAL byte code. Errors never throw: the first one empties the output
// and leaves its text in `error`.
class AgalAssembler : public runtime::Object {
  RUNTIME_CLASS
 public:
  static constexpr uint32_t MAX_OPCODES = 2048;
  // A line of assembly is a few dozen characters; longer ones are refused before any pattern
  // runs over them, so a source's cost stays linear in its length.
  static constexpr uint32_t MAX_LINE_LENGTH = 1024;
  static constexpr const char* FRAGMENT = "fragment";
  static constexpr const char* VERTEX = "vertex";

  static constexpr uint32_t SAMPLER_TYPE_SHIFT = 8;
  static constexpr uint32_t SAMPLER_DIM_SHIFT = 12;
  static constexpr uint32_t SAMPLER_SPECIAL_SHIFT = 16;
  static constexpr uint32_t SAMPLER_REPEAT_SHIFT = 20;
  static constexpr uint32_t SAMPLER_MIPMAP_SHIFT = 24;
  static constexpr uint32_t SAMPLER_FILTER_SHIFT = 28;

  static constexpr uint32_t REG_WRITE = 1;
  static constexpr uint32_t REG_READ = 2;
  static constexpr uint32_t REG_FRAG = 32;
  static constexpr uint32_t REG_VERT = 64;

  static constexpr uint32_t OP_SCALAR = 1;
  static constexpr uint32_t OP_SPECIAL_TEX = 8;
  static constexpr uint32_t OP_SPECIAL_MATRIX = 16;
  static constexpr uint32_t OP_FRAG_ONLY = 32;
  static constexpr uint32_t OP_VERT_ONLY = 64;
  static constexpr uint32_t OP_NO_DEST = 128;
  static constexpr uint32_t OP_VERSION2 = 256;
  static constexpr uint32_t OP_INCNEST = 512;
  static constexpr uint32_t OP_DECNEST = 1024;

  // Opcode texts.
  static constexpr const char *MOV = "mov", *ADD = "add", *SUB = "sub", *MUL = "mul", *DIV = "div",
                              *RCP = "rcp", *MIN = "min", *MAX = "max", *FRC = "frc", *SQT = "sqt",
                              *RSQ = "rsq", *POW = "pow", *LOG = "log", *EXP = "exp", *NRM = "nrm",
                              *SIN = "sin", *COS = "cos", *CRS = "crs", *DP3 = "dp3", *DP4 = "dp4",
                              *ABS = "abs", *NEG = "neg", *SAT = "sat", *M33 = "m33", *M44 = "m44",
                              *M34 = "m34", *DDX = "ddx", *DDY = "ddy", *IFE = "ife", *INE = "ine",
                              *IFG = "ifg", *IFL = "ifl", *ELS = "els", *EIF = "eif", *TED = "ted",
                              *KIL = "kil", *TEX = "tex", *SGE = "sge", *SLT = "slt", *SGN = "sgn",
                              *SEQ = "seq", *SNE = "sne";
  // Register texts.
  static constexpr const char *VA = "va", *VC = "vc", *VT = "vt", *VO = "vo", *VI = "vi",
                              *FC = "fc", *FT = "ft", *FS = "fs", *FO = "fo", *FD = "fd";
  // Sampler option texts.
  static constexpr const char *D2 = "2d", *D3 = "3d", *CUBE = "cube", *MIPNEAREST = "mipnearest",
                              *MIPLINEAR = "miplinear", *MIPNONE = "mipnone", *NOMIP = "nomip",
                              *NEAREST = "nearest", *LINEAR = "linear", *CENTROID = "centroid",
                              *SINGLE = "single", *IGNORESAMPLER = "ignoresampler",
                              *REPEAT = "repeat", *WRAP = "wrap", *CLAMP = "clamp", *RGBA = "rgba",
                              *DXT1 = "dxt1", *DXT5 = "dxt5", *VIDEO = "video";

  explicit AgalAssembler(bool debugging = false);

  // Assembles one program into a new little-endian buffer, which `agalcode` returns afterwards;
  // the buffer is empty after an error.
  runtime::Ref<runtime::ByteArray> assemble(const std::string& mode, const std::string& source,
                                            uint32_t version = 1, bool ignorelimits = false);
  // Assembles both texts and uploads them into a new program of the context.
  runtime::Ref<platform::gpu::Program3D> assemble2(platform::gpu::Context3D& ctx3d,
                                                   uint32_t version, const std::string& vertexsrc,
                                                   const std::string& fragmentsrc);

  const std::string& error() const { return error_; }
  // Null before the first assembly.
  const runtime::Ref<runtime::ByteArray>& agalcode() const { return agalcode_; }
  bool verbose = false;

 private:
  class Run;

  runtime::Ref<runtime::ByteArray> agalcode_;
  std::string error_;
  bool debugEnabled_;
};

}  // namespace engine::agal
