/*
 * Pins down what the shader assembler produces: the exact bytes of a program, the error text and
 * what is printed to stdout. Most checks go through one helper that assembles a source and returns
 * bytes, error and captured output as plain strings, so the tables can hold readable text. Three
 * parameterised suites feed it good programs, sampler options and failing lines. The single tests
 * after them cover size limits, line counting, debugging output and the use of one assembler for
 * several programs.
 */
#include "engine/agal/AgalAssembler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using engine::agal::AgalAssembler;

// Gives two lower-case digits per byte without separators, so n bytes become 2n characters; the
// size checks below multiply by two for that reason. The small buffer has room for both digits and
// the terminating zero that snprintf writes.
std::string hex(std::span<const uint8_t> bytes) {
  std::string out;
  char b[4];
  for (uint8_t v : bytes) {
    std::snprintf(b, sizeof b, "%02x", v);
    out += b;
  }
  return out;
}

// Hex text with the blanks removed.
std::string h(std::string spaced) {
  std::erase(spaced, ' ');
  return spaced;
}

struct Assembly {
  std::string bytes, error, trace;
};

// Uses a new assembler per call. The capture has to be closed before returning, because GoogleTest
// allows only one stdout capture at a time.
Assembly run(const std::string& mode, const std::string& source, uint32_t version = 1,
             bool ignorelimits = false, bool debugging = false) {
  AgalAssembler assembler(debugging);
  testing::internal::CaptureStdout();
  auto code = assembler.assemble(mode, source, version, ignorelimits);
  std::string trace = testing::internal::GetCapturedStdout();
  // The returned buffer must be the same object the assembler keeps, not an equal copy. The
  // failing cases come through here too, so a failure still has to yield a buffer, only an empty
  // one.
  EXPECT_EQ(code.get(), assembler.agalcode().get());
  EXPECT_EQ(code->endian(), "littleEndian");
  return {hex(code->bytes()), assembler.error(), trace};
}

// Seven bytes open a program: a0, the version as a 32-bit little-endian number, a1, then 00 for
// vertex or 01 for fragment. Both constants stand for version 1, so the version 2 cases spell out
// their own header.
const std::string kVertexHeader = "a001000000a100";
const std::string kFragmentHeader = "a001000000a101";

// An instruction takes 24 bytes after the header: 4 for the opcode, 4 for the destination and 8
// for each of two sources. A destination is a 16-bit little-endian index, a write mask and a
// register type, so 03000502 is register 3, mask x and z (1 + 4), type 2. Blanks in the expected
// text only group the bytes.
struct BytesCase {
  const char* name;
  const char* mode;
  uint32_t version;
  std::string source;
  std::string expected;  // hex of the whole buffer
};

class AssemblerBytes : public testing::TestWithParam<BytesCase> {};

// Comparing the whole buffer also checks the filler for absent operands: els is followed by 20
// zero bytes, and kil and ife have a zero destination.
TEST_P(AssemblerBytes, ProducesExactByteCode) {
  const auto& c = GetParam();
  auto result = run(c.mode, c.source, c.version);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.bytes, h(c.expected));
}

// The swizzle byte holds four two-bit component numbers, lowest bits first, and a short mask
// repeats its last letter: .xy becomes x, y, y, y, binary 01010100, hence 54, while no mask gives
// e4. In vc[va1.y+5].xy the source starts with index register 1, offset 05 and swizzle 54; then
// come type 01 for vc, 00 for va, 01 for y, and 80, which marks relative access.
INSTANTIATE_TEST_SUITE_P(
    Table, AssemblerBytes,
    testing::Values(
        BytesCase{"Empty", "vertex", 1, "", kVertexHeader},
        BytesCase{"BlankCommentAndShortLines", "vertex", 1, "\n  \n// comment\nab\n",
                  kVertexHeader},
        BytesCase{"WorkedM44", "vertex", 1, "m44 op, va0, vc0",
                  kVertexHeader + "18000000 00000f03 000000e4 00000000 000000e4 01000000"},
        BytesCase{"WorkedTex", "fragment", 1, "tex ft1, v1, fs0 <2d, clamp, linear, mipnone>",
                  kFragmentHeader + "28000000 01000f02 010000e4 04000000 00000000 05000010"},
        BytesCase{"Els", "fragment", 2, "els", "a002000000a101 20000000" + std::string(40, '0')},
        BytesCase{"Kil", "fragment", 1, "kil ft0.w",
                  kFragmentHeader + "27000000 00000000 000000ff 02000000 0000000000000000"},
        BytesCase{"IfeHasNoDestination", "vertex", 2, "ife vt0.x, vc1.y",
                  "a002000000a100 1c000000 00000000 00000000 02000000 01000055 01000000"},
        BytesCase{"SourceMaskX", "vertex", 1, "mov vt0, va0.x",
                  kVertexHeader + "00000000 00000f02 00000000 00000000 0000000000000000"},
        BytesCase{"SourceMaskXY", "vertex", 1, "mov vt0, va0.xy",
                  kVertexHeader + "00000000 00000f02 00000054 00000000 0000000000000000"},
        BytesCase{"SourceMaskZW", "vertex", 1, "mov vt0, va0.zw",
                  kVertexHeader + "00000000 00000f02 000000fe 00000000 0000000000000000"},
        BytesCase{"DestMaskXZ", "vertex", 1, "mov vt3.xz, va0",
                  kVertexHeader + "00000000 03000502 000000e4 00000000 0000000000000000"},
        BytesCase{"DestMaskW", "vertex", 1, "mov vt0.w, va0",
                  kVertexHeader + "00000000 00000802 000000e4 00000000 0000000000000000"},
        BytesCase{"UpperCaseMaskIgnored", "vertex", 1, "mov vt0.XY, va0",
                  kVertexHeader + "00000000 00000f02 000000e4 00000000 0000000000000000"},
        BytesCase{"Relative", "vertex", 1, "mov vt0, vc[va1.y+5].xy",
                  kVertexHeader + "00000000 00000f02 01000554 01000180 0000000000000000"},
        BytesCase{"VersionTwoLimits", "vertex", 2, "mov vt0, vc128",
                  "a002000000a100 00000000 00000f02 800000e4 01000000 0000000000000000"},
        BytesCase{"AnyFdIndexInVersionOne", "fragment", 1, "mov fd9, ft0",
                  kFragmentHeader + "00000000 09000f06 000000e4 02000000 0000000000000000"},
        BytesCase{"OcAlias", "fragment", 1, "mov oc, v0 // out",
                  kFragmentHeader + "00000000 00000f03 000000e4 04000000 0000000000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The token is 8 bytes: a 16-bit sampler index, the bias, a zero byte, type 05, and three bytes
// packed with option fields of four bits each.
struct SamplerCase {
  const char* name;
  std::string source;
  std::string token;  // hex of the sampler token of the last instruction
};

class AssemblerSampler : public testing::TestWithParam<SamplerCase> {};

TEST_P(AssemblerSampler, WritesTheSamplerToken) {
  auto result = run("fragment", GetParam().source);
  // Has to stop the test on failure: an error leaves the bytes empty, and the subtraction below
  // would wrap and make substr throw.
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.bytes.substr(result.bytes.size() - 16), h(GetParam().token));
}

// The bias is stored in eighths as a signed byte, so 0.5 gives 04 and -1 gives f8. Special words
// are combined by bits, which is why centroid and single together give 3. A word that is not known
// counts as a bias of 0 and raises no error. A tex without options takes over those of an earlier
// tex in the same source, as the last row shows with repeat and linear.
INSTANTIATE_TEST_SUITE_P(
    Table, AssemblerSampler,
    testing::Values(SamplerCase{"AllFields",
                                "tex ft0, v0, fs3 <2d, repeat, miplinear, linear, dxt1>",
                                "03000000 05011012"},
                    SamplerCase{"SpecialBitsAccumulate", "tex ft0, v0, fs0 <centroid, single>",
                                "00000000 05000300"},
                    SamplerCase{"LastWordOfAFieldWins", "tex ft0, v0, fs0 <nearest, linear>",
                                "00000000 05000010"},
                    SamplerCase{"NegativeBias", "tex ft0, v0, fs0 <-1>", "0000f800 05000000"},
                    SamplerCase{"FractionalBias", "tex ft0, v0, fs0 <0.5>", "00000400 05000000"},
                    SamplerCase{"UnknownWordIsZeroBias", "tex ft0, v0, fs0 <bogus, linear>",
                                "00000000 05000010"},
                    SamplerCase{"NoOptionsYet", "tex ft0, v0, fs0", "00000000 05000000"},
                    SamplerCase{"EarlierOptionsApply",
                                "tex ft0, v0, fs0 <2d, repeat, linear>\ntex ft1, v0, fs1",
                                "01000000 05001010"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
  const char* name;
  const char* mode;
  uint32_t version;
  bool ignorelimits;
  std::string source;
  std::string error;
};

class AssemblerErrors : public testing::TestWithParam<ErrorCase> {};

// An error discards everything, including instructions assembled from earlier lines and the
// header. The printed output is searched rather than compared, since only the presence of the
// message matters here.
TEST_P(AssemblerErrors, StopsWithTheMessageAndAnEmptyBuffer) {
  const auto& c = GetParam();
  auto result = run(c.mode, c.source, c.version, c.ignorelimits);
  EXPECT_EQ(result.error, c.error);
  EXPECT_EQ(result.bytes, "");
  EXPECT_NE(result.trace.find(c.error), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AssemblerErrors,
    testing::Values(
        ErrorCase{"Version2Opcode", "fragment", 1, false, "ddx ft0, v0",
                  "error: opcode requires version 2.\n  at line 0 ddx ft0, v0"},
        ErrorCase{"FragmentOnlyOpcode", "vertex", 1, false, "mov vt0, va0\ntex vt0, va0, fs0",
                  "error: opcode is only allowed in fragment programs.\n  at line 1 tex vt0, "
                  "va0, fs0"},
        ErrorCase{"IndexLimit", "vertex", 1, false, "mov vt0, vc128",
                  "error: register operand 1 (128) index exceeds limit of 128.\n  at line 0 mov "
                  "vt0, vc128"},
        ErrorCase{"IgnoreLimits", "vertex", 1, true, "mov vt0, vc1025",
                  "error: register operand 1 (1025) index exceeds limit of 1025.\n  at line 0 "
                  "mov vt0, vc1025"},
        ErrorCase{"VertexRegisterInFragment", "fragment", 1, false, "mov ft0, va0",
                  "error: register operand 1 (va0) only allowed in vertex programs.\n  at line 0 "
                  "mov ft0, va0"},
        ErrorCase{"FragmentRegisterInVertex", "vertex", 1, false, "mov vt0, fc0",
                  "error: register operand 1 (fc0) only allowed in fragment programs.\n  at line "
                  "0 mov vt0, fc0"},
        ErrorCase{"UnknownRegister", "vertex", 1, false, "mov vt0, oa0",
                  "error: could not find register name for operand 1 (oa0).\n  at line 0 mov "
                  "vt0, oa0"},
        ErrorCase{"MissingSelect", "vertex", 1, false, "mov vt0, vc[va0]",
                  "error: bad index register select\n  at line 0 mov vt0, vc[va0]"},
        ErrorCase{"BadIndexRegister", "vertex", 1, false, "mov vt0, vc[oo0.x]",
                  "error: bad index register\n  at line 0 mov vt0, vc[oo0.x]"},
        ErrorCase{"OffsetOutOfBounds", "vertex", 1, false, "mov vt0, vc[va0.x+300]",
                  "error: index offset 300 out of bounds. [0..255]\n  at line 0 mov vt0, "
                  "vc[va0.x+300]"},
        ErrorCase{"RelativeDestination", "vertex", 1, false, "mov vc[va0.x], vt0",
                  "error: relative can not be destination\n  at line 0 mov vc[va0.x], vt0"},
        ErrorCase{"FdLimitVersion2", "fragment", 2, false, "mov fd1, ft0",
                  "error: register operand 0 (1) index exceeds limit of 1.\n  at line 0 mov fd1, "
                  "ft0"},
        ErrorCase{"TooFewOperands", "fragment", 1, false, "mov ft0",
                  "error: wrong number of operands. found 1 but expected 2.\n  at line 0 mov ft0"},
        ErrorCase{"TrailingWordIsAnOperand", "vertex", 1, false, "mov vt0, va0 ok",
                  "error: wrong number of operands. found 3 but expected 2.\n  at line 0 mov "
                  "vt0, va0 ok"},
        ErrorCase{"LineNumbersMergeBreaks", "vertex", 1, false, "mov vt0, va0\r\n\n\nmov vt9, va0",
                  "error: register operand 0 (9) index exceeds limit of 8.\n  at line 1 mov vt9, "
                  "va0"},
        ErrorCase{"LineTooLong", "vertex", 1, false,
                  "mov vt0, va0\nmov vt0," + std::string(200000, ' ') + "va0",
                  "error: line is too long. maximum is 1024 characters.\n  at line 1 mov vt0," +
                      std::string(56, ' ') + "..."},
        ErrorCase{"BadMode", "pixel", 1, false, "mov vt0, va0\nmov vt1, va0",
                  "ERROR: mode needs to be \"fragment\" or \"vertex\" but is \"pixel\".\n  at line "
                  "0 mov vt0, va0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AgalAssembler, AcceptsIndicesUpToTheIgnoredLimit) {
  EXPECT_EQ(run("vertex", "mov vt0, vc1024", 1, true).error, "");
}

// Lines without a usable opcode are skipped with a warning and do not fail the program. Opcodes
// are case-sensitive, so MOV is refused and only the first line yields an instruction: 7 + 24
// bytes.
TEST(AgalAssembler, BadLinesWarnWithTheirMergedLineNumber) {
  auto result = run("vertex", "mov op, va0\n\n\nfoo\nMOV op, va0");
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.trace, "warning: bad line 1: foo\nwarning: bad line 2: MOV op, va0\n");
  EXPECT_EQ(result.bytes.size(), (7u + 24u) * 2);
}

// Lines up to the limit are read whatever their padding; the limit keeps a long line from
// costing more than its length.
TEST(AgalAssembler, PaddedLinesUpToTheLimitAssemble) {
  // The start has 10 characters and the register 3, so 1011 blanks fill the line to exactly 1024.
  const std::string padded = " \tmov vt0," + std::string(1024 - 13, ' ') + "va0";
  ASSERT_EQ(padded.size(), AgalAssembler::MAX_LINE_LENGTH);
  // Vertical tab and form feed must end a line as a newline does; otherwise both halves would form
  // one line of 2050 characters and exceed the limit.
  auto result = run("vertex", padded + "\v\f" + padded);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.bytes, run("vertex", "mov vt0, va0\nmov vt0, va0").bytes);
}

TEST(AgalAssembler, AcceptsExactly2048Instructions) {
  std::string source;
  for (int i = 0; i < 2048; ++i) source += "mov vt0, va0\n";
  auto ok = run("vertex", source);
  EXPECT_EQ(ok.error, "");
  EXPECT_EQ(ok.bytes.size(), (7u + 2048u * 24u) * 2);
  auto over = run("vertex", source + "mov vt1, va0");
  EXPECT_EQ(over.error, "error: too many opcodes. maximum is 2048.\n  at line 2048 mov vt1, va0");
  EXPECT_EQ(over.bytes, "");
}

// Each call must write to a new buffer, because callers may still hold an earlier one: the first
// stays at 31 bytes after the second call fails. The third call shows that a success clears the
// old error text.
TEST(AgalAssembler, KeepsEarlierBuffersUnchanged) {
  AgalAssembler assembler;
  testing::internal::CaptureStdout();
  auto first = assembler.assemble("vertex", "m44 op, va0, vc0");
  auto second = assembler.assemble("vertex", "ddx vt0, va0");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(first->length(), 31u);
  EXPECT_EQ(second->length(), 0u);
  EXPECT_NE(assembler.error(), "");
  testing::internal::CaptureStdout();
  assembler.assemble("vertex", "mov op, va0");
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(assembler.error(), "");
}

// The opcode record is printed first, then one per operand in source order; the alias op is
// reported under its real name vo. The dump has 16 bytes per row in groups of four, so these 31
// bytes end in a group of three.
TEST(AgalAssembler, DebuggingTracesRecordsAndBytecode) {
  auto result = run("vertex", "mov op, va0", 1, false, true);
  EXPECT_EQ(result.trace,
            "[OpCode name=\"mov\", numRegister=2, emitCode=0, flags=0]\n"
            "[Register name=\"vo\", longName=\"vertex output\", emitCode=3, range=0, flags=65]\n"
            "[Register name=\"va\", longName=\"vertex attribute\", emitCode=0, range=7, "
            "flags=66]\n"
            "generated bytecode:\n a0010000 00a10000 00000000 000f0300\n 0000e400 00000000 "
            "00000000 000000\n");
}

}  // namespace
