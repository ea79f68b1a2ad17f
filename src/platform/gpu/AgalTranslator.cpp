/*
 * Checks a vertex and a fragment byte program and rewrites them as GLSL ES 3.00 text. Each
 * ProgramTranslator decodes its whole program in the constructor, gathering masks and counts of
 * the registers in use, and body() then turns the decoded instructions into statements.
 * translate() builds both translators before it writes any declaration, because the two shaders
 * have to declare the same varyings. A failed check raises an error, so no partial result comes
 * back. Nothing here calls GL, and the only shared state is a constant opcode table.
 */
#include "platform/gpu/AgalTranslator.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "runtime/core/Error.h"

namespace platform::gpu {

namespace {

// These are the type codes stored in the byte code, so they can't be renumbered. Registers carry
// the raw number, and a code outside the list is refused in useSource or useDestination.
enum RegType : uint32_t {
  kAttr = 0,
  kConst = 1,
  kTemp = 2,
  kOut = 3,
  kVarying = 4,
  kSampler = 5,
  kDepth = 6
};

// One decoded operand. When `relative` is set, index and relType name the register that holds the
// run-time index, relSelect picks its component and offset is added to it. Otherwise index and
// type name the operand itself and offset plays no part.
struct Source {
  uint32_t index = 0, offset = 0, swizzle = 0, type = 0, relType = 0, relSelect = 0;
  bool relative = false;
};

// Parts an opcode doesn't have keep their zero defaults, so src, sampler and samplerIndex mean
// something only when the opcode's OpInfo calls for them.
struct Instruction {
  uint32_t opcode = 0;
  uint32_t dstIndex = 0, dstMask = 0, dstType = 0;
  Source src[2];
  AgalSampler sampler;
  uint32_t samplerIndex = 0;
};

// `operands` counts the destination unless noDest is set: 3 means one destination and two sources,
// while 2 with noDest means two sources. For `tex` opcodes the third operand is the sampler.
struct OpInfo {
  int operands;  // 0, 1 (kil), 2 or 3
  bool version2;
  bool fragmentOnly;
  bool noDest;
  bool tex;
};

const std::map<uint32_t, OpInfo>& opInfo() {
  // Built once, on the first call, and constant afterwards. An opcode left out of the table is
  // refused by decode, so a new opcode needs an entry here as well as a case in value or
  // statement.
  static const std::map<uint32_t, OpInfo> table = [] {
    std::map<uint32_t, OpInfo> m;
    for (uint32_t op :
         {0x00, 0x05, 0x08, 0x09, 0x0a, 0x0c, 0x0d, 0x0e, 0x0f, 0x10, 0x14, 0x15, 0x16, 0x2b})
      m[op] = {2, false, false, false, false};
    for (uint32_t op : {0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 0x0b, 0x11, 0x12, 0x13, 0x17, 0x18,
                        0x19, 0x29, 0x2a, 0x2c, 0x2d})
      m[op] = {3, false, false, false, false};
    m[0x1a] = m[0x1b] = {2, true, true, false, false};
    for (uint32_t op : {0x1c, 0x1d, 0x1e, 0x1f}) m[op] = {2, true, false, true, false};
    m[0x20] = m[0x21] = {0, true, false, true, false};
    m[0x26] = {3, true, true, false, true};
    m[0x27] = {1, false, true, true, false};
    m[0x28] = {3, false, true, false, true};
    return m;
  }();
  return table;
}

[[noreturn]] void invalid(const std::string& why) {
  runtime::raise("AGAL validation failed: " + why + ".");
}

// Reads little-endian by starting at the highest byte: 0x34 0x12 gives 0x1234. There is no bounds
// check, so callers must have tested the length first, as the constructor does.
uint32_t readU(std::span<const uint8_t> b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | b[at + static_cast<size_t>(k)];
  return v;
}

// An operand takes 8 bytes. Only the low two bits of byte 6 and the top bit of byte 7 are used.
Source readSource(std::span<const uint8_t> b, size_t at) {
  Source s;
  s.index = readU(b, at, 2);
  s.offset = b[at + 2];
  s.swizzle = b[at + 3];
  s.type = b[at + 4];
  s.relType = b[at + 5];
  s.relSelect = b[at + 6] & 3;
  s.relative = (b[at + 7] & 0x80) != 0;
  return s;
}

// The fixed decimals keep a whole number a float literal in GLSL, which has no implicit int to
// float conversion in this version: 1 becomes 1.000000.
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

// One program's decoding and GLSL body.
class ProgramTranslator {
 public:
  // The header is 7 bytes: 0xa0, a four-byte version, 0xa1 and the program type. The version has
  // to be known before decoding, since it decides which opcodes and register indices are allowed.
  ProgramTranslator(std::span<const uint8_t> bytes, bool fragment) : fragment_(fragment) {
    const char* stage = fragment ? "fragment" : "vertex";
    if (bytes.size() < 7 || bytes[0] != 0xa0 || bytes[5] != 0xa1)
      invalid(std::string("bad header of the ") + stage + " program");
    version_ = readU(bytes, 1, 4);
    if (version_ < 1 || version_ > 2) invalid("unsupported version " + std::to_string(version_));
    if (bytes[6] != (fragment ? 1 : 0))
      invalid(std::string("the ") + stage + " program has the wrong type");
    // Instructions are 24 bytes each, so a program of two is 7 + 48 = 55 bytes long. This test is
    // what lets decode read at fixed offsets without checking again.
    if ((bytes.size() - 7) % 24 != 0) invalid(std::string("truncated ") + stage + " program");
    if (bytes.size() == 7) invalid(std::string("the ") + stage + " program has no instructions");
    for (size_t at = 7; at < bytes.size(); at += 24) decode(bytes, at);
  }

  // depth counts the open conditionals across statements. It must be back at zero at the end, or
  // the braces of main() would not match.
  std::string body() {
    int depth = 0;
    std::string out;
    for (const auto& ins : code_) out += statement(ins, depth);
    if (depth != 0) invalid("unbalanced conditional");
    return out;
  }

  // Register limits of the program's version.
  int limit(uint32_t type) const {
    // Registers tracked as bits of a 32-bit mask need limits of at most 32, because a longer shift
    // is undefined. Constants may go higher since they are only counted.
    bool v1 = version_ == 1;
    switch (type) {
      case kAttr:
        return 8;
      case kConst:
        return fragment_ ? (v1 ? 28 : 64) : (v1 ? 128 : 251);
      case kTemp:
        return v1 ? 8 : 28;
      case kOut:
        return fragment_ ? (v1 ? 1 : 4) : 1;
      case kVarying:
        return v1 ? 8 : 12;
      case kSampler:
        return 8;
      default:
        return 1;
    }
  }

  bool fragment_;
  uint32_t version_ = 1;
  std::vector<Instruction> code_;
  // Bit i stands for register i. temps_ collects reads as well as writes, and in a vertex program
  // varyingsWritten_ collects reads too, so that every register named in the body gets a
  // declaration.
  uint32_t attributes_ = 0, temps_ = 0, varyingsRead_ = 0, varyingsWritten_ = 0, outputs_ = 0;
  bool depthWritten_ = false;
  // Set once a constant is addressed through a register. The highest constant used is then unknown
  // here, and constCount_ alone no longer tells how many to declare.
  bool constRelative_ = false;
  int constCount_ = 0;
  std::array<std::optional<AgalSampler>, 8> samplers_;

 private:
  // Layout of the 24 bytes: opcode at 0, destination at 4, first source at 8, second source or
  // sampler at 16. Version and stage are checked before any register is recorded.
  void decode(std::span<const uint8_t> b, size_t at) {
    Instruction ins;
    ins.opcode = readU(b, at, 4);
    auto it = opInfo().find(ins.opcode);
    if (it == opInfo().end()) invalid("unknown opcode " + std::to_string(ins.opcode));
    const OpInfo& op = it->second;
    if (op.version2 && version_ < 2)
      invalid("opcode " + std::to_string(ins.opcode) + " needs version 2");
    if (op.fragmentOnly && !fragment_)
      invalid("opcode " + std::to_string(ins.opcode) + " is fragment only");
    int sources = op.noDest ? op.operands : op.operands - 1;
    // The second slot of these opcodes holds a sampler token with its own layout, so it must not
    // go through readSource.
    if (op.tex) sources = 1;
    if (!op.noDest) {
      ins.dstIndex = readU(b, at + 4, 2);
      ins.dstMask = b[at + 6] & 0xf;
      ins.dstType = b[at + 7];
      useDestination(ins);
    }
    for (int k = 0; k < sources; ++k) {
      ins.src[k] = readSource(b, at + 8 + 8 * static_cast<size_t>(k));
      // Only the second source can be a matrix, so the first is always checked as a single
      // register.
      useSource(ins.src[k], k == 1 ? ins.opcode : 0);
    }
    if (op.tex) {
      ins.samplerIndex = readU(b, at + 16, 2);
      ins.sampler.bias = static_cast<int8_t>(b[at + 18]);
      ins.sampler.bits = readU(b, at + 20, 4);
      // The low four bits of the sampler word repeat the register type and must be 5. The index
      // test has to precede the use of samplers_, which has 8 entries.
      if ((ins.sampler.bits & 0xf) != kSampler || ins.samplerIndex >= 8) invalid("bad sampler");
      samplers_[ins.samplerIndex] = ins.sampler;
    }
    code_.push_back(ins);
  }

  void checkIndex(uint32_t type, uint32_t index) const {
    if (static_cast<int>(index) >= limit(type))
      invalid("register index " + std::to_string(index) + " of type " + std::to_string(type) +
              " out of range");
  }

  // Both stages write temporaries and outputs; beyond that, only a vertex program writes varyings
  // and only a fragment program writes depth. The index is checked before it is used as a shift
  // count.
  void useDestination(const Instruction& ins) {
    bool ok = ins.dstType == kTemp || ins.dstType == kOut ||
              (fragment_ ? ins.dstType == kDepth : ins.dstType == kVarying);
    if (!ok) invalid("bad destination register type " + std::to_string(ins.dstType));
    checkIndex(ins.dstType, ins.dstIndex);
    if (ins.dstType == kTemp) temps_ |= 1u << ins.dstIndex;
    if (ins.dstType == kVarying) varyingsWritten_ |= 1u << ins.dstIndex;
    if (ins.dstType == kOut) outputs_ |= 1u << ins.dstIndex;
    if (ins.dstType == kDepth) depthWritten_ = true;
  }

  // `matrixOpcode`: the opcode when this is its second source, else 0.
  void useSource(const Source& s, uint32_t matrixOpcode) {
    // Outputs and depth can't be read back, and attributes exist only in the vertex stage.
    bool ok = s.type == kConst || s.type == kTemp || s.type == kVarying ||
              (!fragment_ && s.type == kAttr);
    if (!ok) invalid("bad source register type " + std::to_string(s.type));
    // Matrix opcodes read 3 or 4 consecutive registers from their second source.
    uint32_t rows = matrixOpcode == 0x18                             ? 4
                    : (matrixOpcode == 0x17 || matrixOpcode == 0x19) ? 3
                                                                     : 1;
    if (s.relative) {
      if (fragment_ || s.type != kConst) invalid("relative addressing outside vertex constants");
      if (s.relType != kAttr && s.relType != kTemp) invalid("bad index register");
      // For a relative source, type says what is read but index belongs to relType, so it is the
      // index register that gets checked and marked.
      checkIndex(s.relType, s.index);
      markRead(s.relType, s.index);
      constRelative_ = true;
      return;
    }
    // Checking the last row covers the ones before it. A four-row matrix starting at constant 126
    // of a version 1 vertex program ends at 129, beyond the limit of 128, and is refused.
    checkIndex(s.type, s.index + rows - 1);
    for (uint32_t r = 0; r < rows; ++r) markRead(s.type, s.index + r);
  }

  void markRead(uint32_t type, uint32_t index) {
    if (type == kAttr) attributes_ |= 1u << index;
    if (type == kTemp) temps_ |= 1u << index;
    // A vertex program may read its own varyings. Marking them as written gets the local variable
    // declared even if nothing is ever stored there.
    if (type == kVarying) (fragment_ ? varyingsRead_ : varyingsWritten_) |= 1u << index;
    if (type == kConst) constCount_ = std::max(constCount_, static_cast<int>(index) + 1);
  }

  // In the vertex shader a varying is a local `v` variable that main() copies out at its end; in
  // the fragment shader it is the `vary` input itself.
  std::string reg(uint32_t type, uint32_t index) const {
    std::string i = std::to_string(index);
    switch (type) {
      case kAttr:
        return "va" + i;
      case kConst:
        return (fragment_ ? "fc[" : "vc[") + i + "]";
      case kTemp:
        return (fragment_ ? "ft" : "vt") + i;
      case kOut:
        return fragment_ ? "fo" + i : "vo";
      case kVarying:
        return fragment_ ? "vary" + i : "v" + i;
      default:
        return "fd";
    }
  }

  // The register a source names, `row` registers further on (matrix rows).
  std::string base(const Source& s, uint32_t row = 0) const {
    if (!s.relative) return reg(s.type, s.index + row);
    // With index register va1, component x and offset 5, row 2 becomes vc[int(va1.x) + 7].
    return "vc[int(" + reg(s.relType, s.index) + "." + "xyzw"[s.relSelect] + ") + " +
           std::to_string(s.offset + row) + "]";
  }

  static std::string swizzle(uint32_t sw) {
    std::string out = ".";
    // Two bits per component, lowest first: 0xe4 gives .xyzw and 0x00 gives .xxxx.
    for (int j = 0; j < 4; ++j) out += "xyzw"[(sw >> (2 * j)) & 3];
    return out;
  }

  std::string src(const Source& s, uint32_t row = 0) const {
    return base(s, row) + swizzle(s.swizzle);
  }

  // One dot product per matrix row, each row being the next register. Rows past `rows` yield 0.0
  // so that the result is still a vec4.
  std::string matrix(const Instruction& ins, int rows, bool xyzOnly) const {
    std::string a = src(ins.src[0]) + (xyzOnly ? ".xyz" : "");
    std::string out = "vec4(";
    for (int r = 0; r < 4; ++r) {
      std::string row = src(ins.src[1], static_cast<uint32_t>(r)) + (xyzOnly ? ".xyz" : "");
      out += r < rows ? "dot(" + a + ", " + row + ")" : "0.0";
      out += r < 3 ? ", " : ")";
    }
    return out;
  }

  std::string texture(const Instruction& ins, const std::string& bias) const {
    std::string coords = src(ins.src[0]) + (ins.sampler.dimension() == 0 ? ".xy" : ".xyz");
    std::string sampler = "fs" + std::to_string(ins.samplerIndex);
    return "texture(" + sampler + ", " + coords + (bias.empty() ? "" : ", " + bias) + ")";
  }

  // The vec4 value an opcode computes; xyz-only opcodes restrict the mask.
  std::string value(const Instruction& ins, uint32_t& mask) const {
    // The expressions come back without outer parentheses; statement() adds them before it appends
    // the mask.
    std::string a = src(ins.src[0]);
    // Texture opcodes have no second source, and formatting the unused slot would name a register
    // the program never mentioned.
    std::string b = ins.opcode == 0x28 || ins.opcode == 0x26 ? "" : src(ins.src[1]);
    auto call = [&](const char* f) { return std::string(f) + "(" + a + ")"; };
    auto call2 = [&](const char* f) { return std::string(f) + "(" + a + ", " + b + ")"; };
    // The GLSL comparison yields booleans, and vec4() turns them into 1.0 and 0.0.
    auto cmp = [&](const char* f) { return "vec4(" + call2(f) + ")"; };
    switch (ins.opcode) {
      case 0x00:
        return a;
      case 0x01:
        return a + " + " + b;
      case 0x02:
        return a + " - " + b;
      case 0x03:
        return a + " * " + b;
      case 0x04:
        return a + " / " + b;
      case 0x05:
        return "1.0 / " + a;
      case 0x06:
        return call2("min");
      case 0x07:
        return call2("max");
      case 0x08:
        return call("fract");
      case 0x09:
        return call("sqrt");
      case 0x0a:
        return call("inversesqrt");
      case 0x0b:
        return call2("pow");
      case 0x0c:
        return call("log2");
      case 0x0d:
        return call("exp2");
      case 0x0e:
        // Dropping bit 3 leaves the destination's w untouched, so the 0.0 only fills up the vec4.
        mask &= 7;
        return "vec4(normalize(" + a + ".xyz), 0.0)";
      case 0x0f:
        return call("sin");
      case 0x10:
        return call("cos");
      case 0x11:
        mask &= 7;
        return "vec4(cross(" + a + ".xyz, " + b + ".xyz), 0.0)";
      case 0x12:
        // The single number is repeated in all four components, so any destination mask picks it
        // up.
        return "vec4(dot(" + a + ".xyz, " + b + ".xyz))";
      case 0x13:
        return "vec4(dot(" + a + ", " + b + "))";
      case 0x14:
        return call("abs");
      case 0x15:
        return "-" + a;
      case 0x16:
        return "clamp(" + a + ", 0.0, 1.0)";
      case 0x17:
        mask &= 7;
        return matrix(ins, 3, true);
      case 0x18:
        return matrix(ins, 4, false);
      case 0x19:
        mask &= 7;
        // Unlike 0x17, each of the three rows takes part with all four components, which lets w
        // contribute a translation.
        return matrix(ins, 3, false);
      case 0x1a:
        return call("dFdx");
      case 0x1b:
        return call("dFdy");
      case 0x26:
        // Here the LOD bias is computed at run time from the swizzled coordinate's w. Opcode 0x28
        // below takes it from the instruction in eighths: 4 becomes 0.500000, and 0 leaves the
        // argument out.
        return texture(ins, a + ".w");
      case 0x28:
        return texture(ins, ins.sampler.bias ? num(ins.sampler.bias / 8.0) : "");
      case 0x29:
        return cmp("greaterThanEqual");
      case 0x2a:
        return cmp("lessThan");
      case 0x2b:
        return call("sign");
      case 0x2c:
        return cmp("equal");
      default:
        return cmp("notEqual");  // 0x2d
    }
  }

  // Conditionals and the discard have no destination and are written directly; the other opcodes
  // become one masked assignment. depth is changed here and belongs to body().
  std::string statement(const Instruction& ins, int& depth) const {
    std::string a = ins.opcode >= 0x1c && ins.opcode <= 0x27 ? src(ins.src[0]) : "";
    switch (ins.opcode) {
      // ifg and ifl are complements: greater or equal, less.
      case 0x1c:
        ++depth;
        return "  if (" + a + ".x == " + src(ins.src[1]) + ".x) {\n";
      case 0x1d:
        ++depth;
        return "  if (" + a + ".x != " + src(ins.src[1]) + ".x) {\n";
      case 0x1e:
        ++depth;
        return "  if (" + a + ".x >= " + src(ins.src[1]) + ".x) {\n";
      case 0x1f:
        ++depth;
        return "  if (" + a + ".x < " + src(ins.src[1]) + ".x) {\n";
      case 0x20:
        if (depth == 0) invalid("els outside a conditional");
        return "  } else {\n";
      case 0x21:
        // The test sees the depth before the decrement, so closing a conditional that was never
        // opened raises.
        if (depth-- == 0) invalid("eif outside a conditional");
        return "  }\n";
      case 0x27:
        return "  if (" + a + ".x < 0.0) discard;\n";
      default:
        break;
    }
    uint32_t mask = ins.dstMask;
    std::string v = value(ins, mask);
    std::string m = ".";
    for (int c = 0; c < 4; ++c)
      if (mask & (1u << c)) m += "xyzw"[c];
    // No component is left to write, for instance when a three-component opcode was masked to w
    // alone. An empty swizzle would not compile.
    if (m.size() == 1) return "";
    // The same mask goes on both sides: an addition with mask 3 becomes "vt0.xy = (va0.xyzw +
    // vc[0].xyzw).xy;".
    return "  " + reg(ins.dstType, ins.dstIndex) + m + " = (" + v + ")" + m + ";\n";
  }
};

// Starting at zero gives a register that is read before it is written, or written only in part, a
// defined value.
std::string declareLocals(const char* prefix, uint32_t used) {
  std::string out;
  for (int i = 0; i < 32; ++i)
    if (used & (1u << i))
      out += "  vec4 " + std::string(prefix) + std::to_string(i) + " = vec4(0.0);\n";
  return out;
}

const char* samplerType(const AgalSampler& s) {
  return s.dimension() == 1 ? "samplerCube" : s.dimension() == 2 ? "sampler3D" : "sampler2D";
}

// With relative addressing the full limit is declared, since any register may be picked at run
// time. Otherwise the highest one used is enough.
int constantsToDeclare(const ProgramTranslator& p) {
  return p.constRelative_ ? p.limit(kConst) : p.constCount_;
}

}  // namespace

AgalShaders AgalTranslator::translate(std::span<const uint8_t> vertexProgram,
                                      std::span<const uint8_t> fragmentProgram) {
  ProgramTranslator vp(vertexProgram, false);
  ProgramTranslator fp(fragmentProgram, true);
  std::string vbody = vp.body(), fbody = fp.body();
  // Both shaders declare the union. A varying that only the fragment program reads is then still
  // output by the vertex shader, as zero.
  uint32_t varyings = vp.varyingsWritten_ | fp.varyingsRead_;
  const std::string head = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

  AgalShaders out;
  out.attributes = vp.attributes_;
  out.vertexConstants = constantsToDeclare(vp);
  out.fragmentConstants = constantsToDeclare(fp);
  out.samplers = fp.samplers_;

  std::string v = head + "uniform float yFlip;\n";
  if (out.vertexConstants) v += "uniform vec4 vc[" + std::to_string(out.vertexConstants) + "];\n";
  for (int i = 0; i < 8; ++i)
    if (vp.attributes_ & (1u << i))
      v += "layout(location = " + std::to_string(i) + ") in vec4 va" + std::to_string(i) + ";\n";
  for (int i = 0; i < 12; ++i)
    if (varyings & (1u << i)) v += "out vec4 vary" + std::to_string(i) + ";\n";
  v += "void main() {\n  vec4 vo = vec4(0.0);\n" + declareLocals("vt", vp.temps_) +
       declareLocals("v", varyings) + vbody;
  for (int i = 0; i < 12; ++i)
    if (varyings & (1u << i))
      v += "  vary" + std::to_string(i) + " = v" + std::to_string(i) + ";\n";
  // With w = 1, a depth of 0 becomes -1, 0.5 becomes 0 and 1 stays 1.
  v += "  gl_Position = vec4(vo.x, vo.y * yFlip, vo.z * 2.0 - vo.w, vo.w);\n}\n";

  std::string f = head;
  if (out.fragmentConstants)
    f += "uniform vec4 fc[" + std::to_string(out.fragmentConstants) + "];\n";
  for (int i = 0; i < 8; ++i)
    if (out.samplers[i])
      f += "uniform highp " + std::string(samplerType(*out.samplers[i])) + " fs" +
           std::to_string(i) + ";\n";
  for (int i = 0; i < 12; ++i)
    if (varyings & (1u << i)) f += "in vec4 vary" + std::to_string(i) + ";\n";
  for (int i = 0; i < 4; ++i)
    if (fp.outputs_ & (1u << i))
      f += "layout(location = " + std::to_string(i) + ") out vec4 out" + std::to_string(i) + ";\n";
  f += "void main() {\n" + declareLocals("ft", fp.temps_) + declareLocals("fo", fp.outputs_) +
       (fp.depthWritten_ ? "  vec4 fd = vec4(0.0);\n" : "") + fbody;
  // Fragment results are gathered in `fo` locals and copied out last, so components the program
  // never wrote leave as zero.
  for (int i = 0; i < 4; ++i)
    if (fp.outputs_ & (1u << i))
      f += "  out" + std::to_string(i) + " = fo" + std::to_string(i) + ";\n";
  if (fp.depthWritten_) f += "  gl_FragDepth = fd.x;\n";
  f += "}\n";

  out.vertex = std::move(v);
  out.fragment = std::move(f);
  return out;
}

}  // namespace platform::gpu
