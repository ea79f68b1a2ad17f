/*
 * Turns shader assembly text into the byte code a GPU program is uploaded with. assemble writes a
 * short header, splits the source into lines and hands them in order to a Run, which finds the
 * mnemonic and operands by regular expressions, looks them up in fixed tables and appends
 * little-endian fields to its output. The first error stops the pass, stays in error_ and leaves
 * the result empty, while an unknown mnemonic only brings a warning. assemble2 makes a vertex and
 * a fragment program of the same version and uploads both.
 */
#include "engine/agal/AgalAssembler.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>

#include "platform/gpu/Context3D.h"
#include "platform/gpu/Program3D.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Trace.h"

namespace engine::agal {

RUNTIME_DEFINE_CLASS(AgalAssembler, "engine.agal::AgalAssembler",
                     c.base<runtime::Object>().factory<bool>())

namespace {

using A = AgalAssembler;

struct OpCode {
  std::string name;
  uint32_t numRegister, emitCode, flags;
  std::string toString() const {
    return "[OpCode name=\"" + name + "\", numRegister=" + std::to_string(numRegister) +
           ", emitCode=" + std::to_string(emitCode) + ", flags=" + std::to_string(flags) + "]";
  }
};

struct Register {
  std::string name, longName;
  // range is the highest index allowed, not a count: 7 admits the indices 0 to 7.
  uint32_t emitCode, range, flags;
  std::string toString() const {
    return "[Register name=\"" + name + "\", longName=\"" + longName +
           "\", emitCode=" + std::to_string(emitCode) + ", range=" + std::to_string(range) +
           ", flags=" + std::to_string(flags) + "]";
  }
};

struct Sampler {
  std::string name;
  // flag is a bit position and mask the value placed there: sampler shifts mask left by flag and
  // ors it in.
  uint32_t flag, mask;
  std::string toString() const {
    return "[Sampler name=\"" + name + "\", flag=\"" + std::to_string(flag) +
           "\", mask=" + std::to_string(mask) + "]";
  }
};

constexpr uint32_t kCondFlags = A::OP_INCNEST | A::OP_VERSION2 | A::OP_NO_DEST | A::OP_SCALAR;

const std::map<std::string, OpCode>& opmap() {
  static const std::map<std::string, OpCode> map = [] {
    const OpCode table[] = {
        {A::MOV, 2, 0x00, 0},
        {A::ADD, 3, 0x01, 0},
        {A::SUB, 3, 0x02, 0},
        {A::MUL, 3, 0x03, 0},
        {A::DIV, 3, 0x04, 0},
        {A::RCP, 2, 0x05, 0},
        {A::MIN, 3, 0x06, 0},
        {A::MAX, 3, 0x07, 0},
        {A::FRC, 2, 0x08, 0},
        {A::SQT, 2, 0x09, 0},
        {A::RSQ, 2, 0x0a, 0},
        {A::POW, 3, 0x0b, 0},
        {A::LOG, 2, 0x0c, 0},
        {A::EXP, 2, 0x0d, 0},
        {A::NRM, 2, 0x0e, 0},
        {A::SIN, 2, 0x0f, 0},
        {A::COS, 2, 0x10, 0},
        {A::CRS, 3, 0x11, 0},
        {A::DP3, 3, 0x12, 0},
        {A::DP4, 3, 0x13, 0},
        {A::ABS, 2, 0x14, 0},
        {A::NEG, 2, 0x15, 0},
        {A::SAT, 2, 0x16, 0},
        {A::M33, 3, 0x17, A::OP_SPECIAL_MATRIX},
        {A::M44, 3, 0x18, A::OP_SPECIAL_MATRIX},
        {A::M34, 3, 0x19, A::OP_SPECIAL_MATRIX},
        {A::DDX, 2, 0x1a, A::OP_VERSION2 | A::OP_FRAG_ONLY},
        {A::DDY, 2, 0x1b, A::OP_VERSION2 | A::OP_FRAG_ONLY},
        {A::IFE, 2, 0x1c, kCondFlags},
        {A::INE, 2, 0x1d, kCondFlags},
        {A::IFG, 2, 0x1e, kCondFlags},
        {A::IFL, 2, 0x1f, kCondFlags},
        {A::ELS, 0, 0x20, kCondFlags | A::OP_DECNEST},
        {A::EIF, 0, 0x21, A::OP_DECNEST | A::OP_VERSION2 | A::OP_NO_DEST | A::OP_SCALAR},
        {A::TED, 3, 0x26, A::OP_VERSION2 | A::OP_FRAG_ONLY | A::OP_SPECIAL_TEX},
        {A::KIL, 1, 0x27, A::OP_NO_DEST | A::OP_FRAG_ONLY},
        {A::TEX, 3, 0x28, A::OP_FRAG_ONLY | A::OP_SPECIAL_TEX},
        {A::SGE, 3, 0x29, 0},
        {A::SLT, 3, 0x2a, 0},
        {A::SGN, 2, 0x2b, 0},
        {A::SEQ, 3, 0x2c, 0},
        {A::SNE, 3, 0x2d, 0},
    };
    std::map<std::string, OpCode> m;
    for (const auto& op : table) m.emplace(op.name, op);
    return m;
  }();
  return map;
}

// Options that share a shift are choices for one field, so a later one replaces an earlier one.
// The special options have the values 1, 2 and 4, single bits that can be set together. Names with
// the same shift and value, such as REPEAT and WRAP, are synonyms.
const std::map<std::string, Sampler>& samplemap() {
  static const std::map<std::string, Sampler> map = [] {
    const Sampler table[] = {
        {A::RGBA, A::SAMPLER_TYPE_SHIFT, 0},        {A::DXT1, A::SAMPLER_TYPE_SHIFT, 1},
        {A::DXT5, A::SAMPLER_TYPE_SHIFT, 2},        {A::VIDEO, A::SAMPLER_TYPE_SHIFT, 3},
        {A::D2, A::SAMPLER_DIM_SHIFT, 0},           {A::CUBE, A::SAMPLER_DIM_SHIFT, 1},
        {A::D3, A::SAMPLER_DIM_SHIFT, 2},           {A::CENTROID, A::SAMPLER_SPECIAL_SHIFT, 1},
        {A::SINGLE, A::SAMPLER_SPECIAL_SHIFT, 2},   {A::IGNORESAMPLER, A::SAMPLER_SPECIAL_SHIFT, 4},
        {A::CLAMP, A::SAMPLER_REPEAT_SHIFT, 0},     {A::REPEAT, A::SAMPLER_REPEAT_SHIFT, 1},
        {A::WRAP, A::SAMPLER_REPEAT_SHIFT, 1},      {A::MIPNONE, A::SAMPLER_MIPMAP_SHIFT, 0},
        {A::NOMIP, A::SAMPLER_MIPMAP_SHIFT, 0},     {A::MIPNEAREST, A::SAMPLER_MIPMAP_SHIFT, 1},
        {A::MIPLINEAR, A::SAMPLER_MIPMAP_SHIFT, 2}, {A::NEAREST, A::SAMPLER_FILTER_SHIFT, 0},
        {A::LINEAR, A::SAMPLER_FILTER_SHIFT, 1},
    };
    std::map<std::string, Sampler> m;
    for (const auto& s : table) m.emplace(s.name, s);
    return m;
  }();
  return map;
}

// The register table for one assembly: ranges depend on the version and the limits switch.
std::map<std::string, Register> buildRegmap(uint32_t version, bool ignorelimits) {
  // Version 1 takes the first limit and any other version the second, so a vertex temporary goes
  // up to index 7 or 27. With ignorelimits the limit is 1024 for all registers.
  auto range = [&](uint32_t v1, uint32_t other) {
    return ignorelimits ? 1024u : version == 1 ? v1 : other;
  };
  const Register table[] = {
      {A::VA, "vertex attribute", 0, range(7, 7), A::REG_VERT | A::REG_READ},
      {A::VC, "vertex constant", 1, range(127, 250), A::REG_VERT | A::REG_READ},
      {A::VT, "vertex temporary", 2, range(7, 27), A::REG_VERT | A::REG_READ | A::REG_WRITE},
      {A::VO, "vertex output", 3, range(0, 0), A::REG_VERT | A::REG_WRITE},
      {A::VI, "varying", 4, range(7, 11), A::REG_VERT | A::REG_FRAG | A::REG_READ | A::REG_WRITE},
      {A::FC, "fragment constant", 1, range(27, 63), A::REG_FRAG | A::REG_READ},
      {A::FT, "fragment temporary", 2, range(7, 27), A::REG_FRAG | A::REG_READ | A::REG_WRITE},
      {A::FS, "texture sampler", 5, range(7, 7), A::REG_FRAG | A::REG_READ},
      {A::FO, "fragment output", 3, range(0, 3), A::REG_FRAG | A::REG_WRITE},
      {A::FD, "fragment depth output", 6, range(4294967295u, 0), A::REG_FRAG | A::REG_WRITE},
  };
  std::map<std::string, Register> m;
  for (const auto& r : table) m.emplace(r.name, r);
  const std::pair<const char*, const char*> aliases[] = {
      {"op", A::VO}, {"i", A::VI}, {"v", A::VI}, {"oc", A::FO}, {"od", A::FD}, {"fi", A::VI}};
  for (const auto& [alias, target] : aliases) m.emplace(alias, m.at(target));
  return m;
}

const auto kIcase = std::regex::ECMAScript | std::regex::icase;

// The match holds iterators into text, so the caller's string must outlive the result and stay
// unchanged while it is read; a temporary must not be passed.
std::optional<std::smatch> firstMatch(const std::string& text, const std::regex& re) {
  std::smatch m;
  if (!std::regex_search(text, m, re)) return std::nullopt;
  return m;
}

std::vector<std::string> allMatches(const std::string& text, const std::regex& re) {
  std::vector<std::string> out;
  for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
    out.push_back(it->str());
  return out;
}

// Text position search: -1 when absent.
long search(const std::string& text, const std::string& what) {
  auto p = text.find(what);
  return p == std::string::npos ? -1 : static_cast<long>(p);
}

std::string restFrom(const std::string& text, long p) {
  return p >= static_cast<long>(text.size()) ? "" : text.substr(static_cast<size_t>(p));
}

constexpr const char* kLineBreaks = "\f\n\r\v";
constexpr const char* kSpaces = " \t\n\v\f\r";

// The source's lines: a run of line breaks ends one line, so blank lines between others vanish.
std::vector<std::string> splitLines(const std::string& source) {
  // Ends up with at least one entry even for an empty source, which assemble needs when it quotes
  // the first line for a bad mode. A line of spaces between breaks is kept, as it interrupts the
  // run.
  std::vector<std::string> lines;
  for (size_t start = 0;;) {
    size_t end = source.find_first_of(kLineBreaks, start);
    lines.push_back(source.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = source.find_first_not_of(kLineBreaks, end);
    if (start == std::string::npos) {
      lines.emplace_back();
      break;
    }
  }
  return lines;
}

std::string trimmed(const std::string& line) {
  size_t first = line.find_first_not_of(kSpaces);
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(kSpaces) - first + 1);
}

// A line as an error message quotes it: long ones cut short.
std::string quoted(const std::string& line) {
  constexpr size_t kShown = 64;
  return line.size() > A::MAX_LINE_LENGTH ? line.substr(0, kShown) + "..." : line;
}

uint32_t componentCode(char c) {
  // x, y and z give 0, 1 and 2. w comes before x in character order, so the difference wraps to a
  // huge unsigned number, which min brings down to 3.
  return std::min<uint32_t>(static_cast<uint32_t>(c - 'x'), 3u);
}

uint32_t decimalMod32(const std::string& digits) {
  uint32_t v = 0;
  for (char c : digits) v = v * 10u + static_cast<uint32_t>(c - '0');
  return v;
}

}  // namespace

// One assembly: its lines, position and output.
class AgalAssembler::Run {
 public:
  Run(AgalAssembler& owner, uint32_t version, bool ignorelimits, bool fragment)
      : a_(owner),
        version_(version),
        fragment_(fragment),
        regmap_(buildRegmap(version, ignorelimits)) {}

  void u8(uint32_t v) { out.push_back(static_cast<uint8_t>(v)); }
  // Low byte first, so 0x1234 is written as 34 12; u32 builds on this and gives little-endian
  // words on whatever host.
  void u16(uint32_t v) {
    u8(v);
    u8(v >> 8);
  }
  void u32(uint32_t v) {
    u16(v);
    u16(v >> 16);
  }
  void zeros(int n) {
    for (int k = 0; k < n; ++k) u8(0);
  }

  void trace(const std::string& s) const { runtime::traceLine(s); }

  // False when the line stopped the assembly.
  bool processLine(size_t i, const std::string& raw) {
    static const std::regex optionWord(R"(([\w\.\-\+]+))", kIcase);
    static const std::regex mnemonic(R"(^\w{3})", kIcase);
    // The relative form, as in vc[va0.x+3].xy, stands first in the pattern; with the plain form
    // first, the text would fall apart into vc and va0.x.
    static const std::regex operand(
        R"(vc\[([vof][acostdip]?)(\d*)?(\.[xyzw](\+\d{1,3})?)?\](\.[xyzw]{1,4})?|([vof][acostdip]?)(\d*)?(\.[xyzw]{1,4})?)",
        kIcase);

    // Comes before the regular expressions because std::regex may recurse with the length of the
    // text, and a very long line could exhaust the stack.
    if (raw.size() > MAX_LINE_LENGTH)
      return fail("error: line is too long. maximum is " + std::to_string(MAX_LINE_LENGTH) +
                  " characters.");
    std::string line = trimmed(raw);
    if (long c = search(line, "//"); c >= 0) line = line.substr(0, static_cast<size_t>(c));
    // The sampler options: from the first '<' to the last '>' after it.
    if (size_t open = line.find('<'), close = line.rfind('>');
        open != std::string::npos && close != std::string::npos && close > open) {
      opts_ = allMatches(line.substr(open), optionWord);
      line = line.substr(0, open);
    }
    // Only the first three word characters are taken, and the anchor works because the line was
    // trimmed. The pattern ignores case but the map lookup does not.
    auto words = allMatches(line, mnemonic);
    const OpCode* op = nullptr;
    if (!words.empty()) {
      auto it = opmap().find(words[0]);
      if (it != opmap().end()) op = &it->second;
    }
    if (a_.debugEnabled_) trace(op ? op->toString() : "null");
    // An unknown mnemonic is skipped and the assembly goes on. Lines under three characters, blank
    // ones among them, pass without a warning.
    if (!op) {
      if (line.size() >= 3) trace("warning: bad line " + std::to_string(i) + ": " + raw);
      return true;
    }
    // The mnemonic must go before operands are matched: in "mov" the operand pattern would find
    // "o" and "v" and count two operands too many.
    line = restFrom(line, search(line, op->name) + static_cast<long>(op->name.size()));
    if ((op->flags & OP_VERSION2) && version_ < 2) return fail("error: opcode requires version 2.");
    if ((op->flags & OP_VERT_ONLY) && fragment_)
      return fail("error: opcode is only allowed in vertex programs.");
    if ((op->flags & OP_FRAG_ONLY) && !fragment_)
      return fail("error: opcode is only allowed in fragment programs.");
    if (a_.verbose) trace("emit opcode=" + op->toString());
    u32(op->emitCode);
    if (++nops_ > MAX_OPCODES) return fail("error: too many opcodes. maximum is 2048.");
    auto operands = allMatches(line, operand);
    if (operands.size() != op->numRegister)
      return fail("error: wrong number of operands. found " + std::to_string(operands.size()) +
                  " but expected " + std::to_string(op->numRegister) + ".");
    // Bits left of the 160 that follow each opcode word, which makes 24 bytes an instruction. mov
    // vt0, va0 uses 32 for the destination and 64 for the source, so 64 remain and 8 zero bytes
    // are added.
    int pad = 160;
    bool ok = true;
    for (size_t k = 0; k < operands.size() && ok; ++k)
      ok = processOperand(*op, k, operands[k], pad);
    zeros(pad / 8);
    return ok;
  }

  // Records the message and returns false, so a caller can stop with one return; assemble reads a
  // non-empty error_ as failure.
  bool fail(std::string message) {
    a_.error_ = std::move(message);
    return false;
  }

  std::vector<uint8_t> out;
  // The sampler options in force: set by the latest line with an option list.
  std::optional<std::vector<std::string>> opts_;

 private:
  struct Relative {
    uint32_t type = 0, select = 0, offset = 0;
  };

  bool processOperand(const OpCode& op, size_t k, std::string t, int& pad) {
    static const std::regex bracketRe(R"(\[.*\])", kIcase);
    static const std::regex regName(R"(^\b[A-Za-z]{1,2})", kIcase);
    static const std::regex digits(R"(\d+)");

    auto brackets = allMatches(t, bracketRe);
    bool relative = !brackets.empty();
    std::string bracket = relative ? brackets[0] : "";
    if (relative) {
      // With 0 in place of the bracket, the name and the swizzle are read as for a direct operand:
      // vc[va0.x+3].xy becomes vc0.xy, and the .x of the index register cannot be mistaken for the
      // swizzle.
      t.replace(t.find(bracket), bracket.size(), "0");
      if (a_.verbose) trace("IS REL");
    }
    auto names = allMatches(t, regName);
    auto rit = names.empty() ? regmap_.end() : regmap_.find(names[0]);
    const Register* reg = rit == regmap_.end() ? nullptr : &rit->second;
    if (a_.debugEnabled_) trace(reg ? reg->toString() : "null");
    std::string kt = std::to_string(k);
    if (!reg)
      return fail("error: could not find register name for operand " + kt + " (" + t + ").");
    if (fragment_) {
      if (!(reg->flags & REG_FRAG))
        return fail("error: register operand " + kt + " (" + t +
                    ") only allowed in vertex programs.");
      if (relative)
        return fail("error: register operand " + kt + " (" + t +
                    ") relative adressing not allowed in fragment programs.");
    } else if (!(reg->flags & REG_VERT)) {
      return fail("error: register operand " + kt + " (" + t +
                  ") only allowed in fragment programs.");
    }
    // If an alias was used, the record's own name may not be in the text. search then gives -1 and
    // just one character is cut, which still leaves the digits and the mask of an operand such as
    // v0.xy.
    t = restFrom(t, search(t, reg->name) + 2);
    auto idx = firstMatch(relative ? bracket : t, digits);
    uint32_t regidx = idx ? decimalMod32(idx->str()) : 0;
    // With a range of 7, index 7 passes and 8 fails with a stated limit of 8. The sum is made in
    // 64 bits because 4294967295 plus 1 would wrap to 0.
    if (reg->range < regidx)
      return fail("error: register operand " + kt + " (" + t + ") index exceeds limit of " +
                  std::to_string(uint64_t{reg->range} + 1) + ".");
    bool isDest = k == 0 && !(op.flags & OP_NO_DEST);
    bool isSampler = k == 2 && (op.flags & OP_SPECIAL_TEX);
    if (isDest && relative) return fail("error: relative can not be destination");
    uint32_t regmask = mask(t, isDest);
    Relative rel;
    if (relative && !relativeFields(bracket, regidx, rel)) return false;
    if (a_.verbose)
      trace("  emit argcode=" + reg->toString() + "[" + std::to_string(regidx) + "][" +
            std::to_string(regmask) + "]");
    if (isDest) {
      u16(regidx);
      u8(regmask);
      u8(reg->emitCode);
      pad -= 32;
    } else if (isSampler) {
      sampler(regidx);
      pad -= 64;
    } else {
      // An opcode without a destination still gets the 4 destination bytes, as zeros, so its
      // sources stand at the usual offset.
      if (k == 0) {
        zeros(4);
        pad -= 32;
      }
      // For vc[va0.x+3] the 8 bytes are 00 00 03 e4 01 00 00 80: index 0, offset 3, swizzle e4,
      // register code 1, index register code 0, and select 0 with the top bit marking relative
      // addressing.
      u16(regidx);
      u8(rel.offset);
      u8(regmask);
      u8(reg->emitCode);
      u8(rel.type);
      u16(relative ? 0x8000u + rel.select : 0u);
      pad -= 64;
    }
    return true;
  }

  // A destination mask has one bit a component, so .xz is 1 + 4 = 5. A source swizzle has two bits
  // for each of four slots, the first slot lowest, and a short one repeats its last letter: .xy
  // reads as xyyy, 0x54. Without letters, 0x0f writes all four components and 0xe4 keeps x, y, z,
  // w in order.
  static uint32_t mask(const std::string& t, bool isDest) {
    static const std::regex maskRe(R"((\.[xyzw]{1,4}))");
    auto m = firstMatch(t, maskRe);
    if (!m) return isDest ? 0x0f : 0xe4;
    std::string letters = m->str().substr(1);
    uint32_t v = 0;
    if (isDest) {
      for (char c : letters) v |= 1u << componentCode(c);
      return v;
    }
    for (size_t j = 0; j < 4; ++j)
      v |= componentCode(letters[std::min(j, letters.size() - 1)]) << (2 * j);
    return v;
  }

  bool relativeFields(const std::string& bracket, uint32_t regidx, Relative& rel) {
    static const std::regex letters("[A-Za-z]{1,2}", kIcase);
    static const std::regex select(R"((\.[xyzw]{1,1}))");
    static const std::regex offset(R"(\+\d{1,3})", kIcase);
    auto names = allMatches(bracket, letters);
    auto it = names.empty() ? regmap_.end() : regmap_.find(names[0]);
    if (it == regmap_.end()) return fail("error: bad index register");
    rel.type = it->second.emitCode;
    auto sel = firstMatch(bracket, select);
    if (!sel) return fail("error: bad index register select");
    rel.select = componentCode(sel->str()[1]);
    auto offs = allMatches(bracket, offset);
    double off = offs.empty() ? 0 : runtime::toNumber(offs[0]);
    // The pattern lets three digits through, up to 999, but the field is one byte, so 256 and more
    // are refused instead of being cut by u8.
    if (off < 0 || off > 255)
      return fail("error: index offset " + runtime::numberToString(off) +
                  " out of bounds. [0..255]");
    rel.offset = static_cast<uint32_t>(off);
    if (a_.verbose)
      trace("RELATIVE: type=" + std::to_string(rel.type) + "==" + names[0] +
            " sel=" + std::to_string(rel.select) + "==" + sel->str() +
            " idx=" + std::to_string(regidx) + " offset=" + std::to_string(rel.offset));
    return true;
  }

  void sampler(uint32_t regidx) {
    if (a_.verbose) trace("  emit sampler");
    // 5 is the register code of a texture sampler, as in buildRegmap; the option fields are ored
    // onto it, and the trace at the end takes it off again.
    uint32_t bits = 5;
    double bias = 0;
    for (const auto& word : opts_.value_or(std::vector<std::string>{})) {
      if (a_.verbose) trace("    opt: " + word);
      auto it = samplemap().find(word);
      if (it == samplemap().end()) {
        bias = runtime::toNumber(word);
        if (a_.verbose) trace("    bias: " + runtime::numberToString(bias));
        continue;
      }
      // Clears the four-bit field first, so of two options for one field the later holds; special
      // options skip this and add up.
      if (it->second.flag != SAMPLER_SPECIAL_SHIFT) bits &= ~(0xfu << it->second.flag);
      bits |= it->second.mask << it->second.flag;
    }
    u16(regidx);
    // The bias is stored in eighths in one signed byte: -1.5 gives -12, written as f4.
    u8(static_cast<uint32_t>(runtime::toInt32(std::trunc(bias * 8))));
    u8(0);
    u32(bits);
    if (a_.verbose) trace("    bits: " + std::to_string(bits - 5));
  }

  AgalAssembler& a_;
  uint32_t version_;
  bool fragment_;
  std::map<std::string, Register> regmap_;
  uint32_t nops_ = 0;
};

AgalAssembler::AgalAssembler(bool debugging) : debugEnabled_(debugging) {
  opmap();
  samplemap();
}

runtime::Ref<runtime::ByteArray> AgalAssembler::assemble(const std::string& mode,
                                                         const std::string& source,
                                                         uint32_t version, bool ignorelimits) {
  auto started = std::chrono::steady_clock::now();
  error_.clear();
  bool fragment = mode == FRAGMENT;
  // The message alone is enough to stop: no line is processed, i stays 0 and the first line is
  // quoted with the error.
  if (!fragment && mode != VERTEX)
    error_ = "ERROR: mode needs to be \"fragment\" or \"vertex\" but is \"" + mode + "\".";
  Run run(*this, version, ignorelimits, fragment);
  // Seven header bytes: version 1 and a fragment program give a0 01 00 00 00 a1 01.
  run.u8(0xa0);
  run.u32(version);
  run.u8(0xa1);
  run.u8(fragment ? 1 : 0);

  const std::vector<std::string> lines = splitLines(source);
  // Not advanced on a failing line, so it names that line in the message. It counts from 0 over
  // the entries of splitLines, where blank lines have vanished, and can differ from the line in
  // the source.
  size_t i = 0;
  while (i < lines.size() && error_.empty() && run.processLine(i, lines[i])) ++i;

  if (!error_.empty()) {
    error_ += "\n  at line " + std::to_string(i) + " " + quoted(lines[i]);
    // Drops what was written before the error, so the caller gets an empty array and not half a
    // program.
    run.out.clear();
    runtime::traceLine(error_);
  }
  agalcode_ = runtime::make<runtime::ByteArray>(std::move(run.out));
  agalcode_->setEndian("littleEndian");
  const auto bytes = agalcode_->bytes();
  if (debugEnabled_) {
    std::string dump = "generated bytecode:";
    char hex[3];
    for (size_t b = 0; b < bytes.size(); ++b) {
      if (b % 16 == 0) dump += "\n";
      if (b % 4 == 0) dump += " ";
      std::snprintf(hex, sizeof hex, "%02x", bytes[b]);
      dump += hex;
    }
    runtime::traceLine(dump);
  }
  if (verbose) {
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    runtime::traceLine(
        "AgalAssembler.assemble time: " + runtime::numberToString(std::floor(ms) / 1000) + "s");
  }
  return agalcode_;
}

runtime::Ref<platform::gpu::Program3D> AgalAssembler::assemble2(platform::gpu::Context3D& ctx3d,
                                                                uint32_t version,
                                                                const std::string& vertexsrc,
                                                                const std::string& fragmentsrc) {
  // The second call replaces agalcode_, but assemble makes a new array each time, so the vertex
  // code held here is not overwritten.
  auto vertex = assemble(VERTEX, vertexsrc, version);
  auto fragment = assemble(FRAGMENT, fragmentsrc, version);
  auto program = ctx3d.createProgram();
  program->upload(*vertex, *fragment);
  return program;
}

}  // namespace engine::agal
