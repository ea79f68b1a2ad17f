/*
 * Assembles small AGAL programs, hands the byte code to the translator and checks the result at
 * two levels. The first tests inspect the returned GLSL text and the reported attributes,
 * constants and samplers, or expect an exception for malformed input. The later ones use the
 * GpuTest fixture to draw a quad with a translated program and compare pixels with precomputed
 * colours. There the program and its constants go to the context first, then bindQuad, drawQuad
 * and the pixel read follow.
 */
#include "platform/gpu/AgalTranslator.h"

#include <vector>

#include "GpuTestKit.h"
#include "engine/agal/AgalAssembler.h"
#include "runtime/core/Error.h"

namespace gputest {
namespace {

using namespace platform::gpu;
using engine::agal::AgalAssembler;

// Copies the bytes into a vector, so the caller owns them and can alter or shorten them, as
// RejectsBadByteCode does. An assembler message is recorded as a failure of the calling test.
std::vector<uint8_t> assemble(const char* mode, const std::string& source, uint32_t version = 1) {
  AgalAssembler assembler;
  auto code = assembler.assemble(mode, source, version);
  EXPECT_EQ(assembler.error(), "");
  auto bytes = code->bytes();
  return {bytes.begin(), bytes.end()};
}

TEST(AgalTranslator, WritesGlslForTheQuadBatchPrograms) {
  auto shaders = AgalTranslator::translate(
      assemble("vertex", "m44 op, va0, vc1 \nmul v0, va1, vc0 \nmov v1, va2      \n"),
      assemble("fragment", "tex ft1,  v1, fs0 <2d,repeat,linear,miplinear> \nmul  oc, ft1,  v0\n"));
  // A bit mask with one bit per attribute register: va0, va1 and va2 give 1 + 2 + 4 = 7.
  EXPECT_EQ(shaders.attributes, 7u);
  // The count runs from vc0 to the highest register used. m44 with vc1 reads four rows, vc1 to
  // vc4, so the count is 5 although the source names nothing above vc1.
  EXPECT_EQ(shaders.vertexConstants, 5);
  EXPECT_EQ(shaders.fragmentConstants, 0);
  ASSERT_TRUE(shaders.samplers[0]);
  EXPECT_TRUE(shaders.samplers[0]->repeat());
  EXPECT_TRUE(shaders.samplers[0]->linear());
  EXPECT_EQ(shaders.samplers[0]->mip(), 2u);
  // m44 becomes one dot product per matrix row, which is why the first one uses vc[1].
  EXPECT_NE(shaders.vertex.find("vo.xyzw = (vec4(dot(va0.xyzw, vc[1].xyzw), "), std::string::npos);
  // The position is gathered in vo first and copied to gl_Position at the end, where y is
  // multiplied by yFlip.
  EXPECT_NE(shaders.vertex.find("gl_Position = vec4(vo.x, vo.y * yFlip"), std::string::npos);
  // The 2d option makes the translator take just x and y of the varying as the texture coordinate.
  EXPECT_NE(shaders.fragment.find("ft1.xyzw = (texture(fs0, vary1.xyzw.xy)).xyzw;"),
            std::string::npos);
}

TEST(AgalTranslator, RelativeAddressingDeclaresTheWholeFile) {
  auto shaders = AgalTranslator::translate(assemble("vertex", "mov op, va0\nmov v0, vc[va1.x+3]"),
                                           assemble("fragment", "mov oc, v0"));
  // The register index depends on va1.x at run time, so the translator cannot tell the highest one
  // used and reports all 128 instead of 4.
  EXPECT_EQ(shaders.vertexConstants, 128);
  EXPECT_NE(shaders.vertex.find("vc[int(va1.x) + 3].xyzw"), std::string::npos);
}

TEST(AgalTranslator, RejectsBadByteCode) {
  auto vertex = assemble("vertex", "mov op, va0");
  auto fragment = assemble("fragment", "mov oc, v0");
  // Dropping one byte leaves the last instruction incomplete while the header stays intact.
  std::vector<uint8_t> truncated(fragment.begin(), fragment.end() - 1);
  auto unknownOp = fragment;
  // The header takes seven bytes, so index 7 is the first byte of the first instruction, its
  // opcode.
  unknownOp[7] = 0x22;
  auto fragmentInVertex = assemble("vertex", "mov op, va0");
  // Within an instruction the opcode fills bytes 0 to 3 and the destination bytes 4 to 7, with the
  // register type in the last of them.
  fragmentInVertex[7 + 7] = 6;  // destination fd in a vertex program
  const std::vector<std::pair<std::vector<uint8_t>, std::vector<uint8_t>>> bad = {
      {{}, fragment},
      {vertex, {}},
      {assemble("vertex", ""), fragment},
      {fragment, vertex},
      {vertex, truncated},
      {vertex, unknownOp},
      {fragmentInVertex, fragment},
      {vertex, assemble("fragment", "els\nmov oc, v0", 2)},
  };
  // The pairs cover an empty stage, a program without instructions, swapped stages, the three
  // damaged programs above, and an els with no open condition. Each has one kind of defect, so a
  // pair that is accepted points at the check concerned.
  for (const auto& [v, f] : bad) EXPECT_THROW(AgalTranslator::translate(v, f), runtime::Exception);
}

// Every opcode family, run on the GPU: the fragment program computes a colour from the constants
// fc0 = (0.25, 0.5, 0.75, 1), fc1 = (0.5, 0.25, 0.125, 0.5), fc2..fc5 = the rows (0 1 0 0),
// (0 0 1 0), (1 0 0 0), (0 0 0 1); the clear colour is black.
struct OpcodeCase {
  const char* name;
  std::string fragment;
  // Red, green, blue and alpha as the target stores them, so results outside 0 to 1 are listed
  // after clamping.
  std::array<double, 4> expected;
  // The AGAL version given to the assembler. The derivative and conditional cases in the table ask
  // for 2.
  uint32_t version = 1;
};

class OpcodeFamilies : public GpuTest, public testing::WithParamInterface<OpcodeCase> {};

TEST_P(OpcodeFamilies, RenderTheExpectedColour) {
  const auto& c = GetParam();
  const double constants[] = {0.25, 0.5, 0.75, 1, 0.5, 0.25, 0.125, 0.5, 0, 1, 0, 0,
                              0,    0,   1,    0, 1,   0,    0,     0,   0, 0, 0, 1};
  // Alpha is cleared to 0 too, so a discarded fragment leaves (0, 0, 0, 0), which is what
  // kilDiscards expects.
  context_->clear(0, 0, 0, 0);
  context_->setProgram(program("mov op, va0", c.fragment, c.version));
  context_->setProgramConstantsFromVector("fragment", 0, std::span<const double>(constants));
  bindQuad();
  drawQuad();
  Rgba expected;
  // Adding 0.5 before the cast rounds to the nearest byte: 0.25 * 255 + 0.5 = 64.25 gives 64.
  for (int i = 0; i < 4; ++i) expected[i] = static_cast<int>(c.expected[i] * 255 + 0.5);
  expectNear(pixel(32, 32), expected);
}

// Results that would leave 0 to 1 are scaled by fc1 or clamp on output: log2(0.25) = -2 is negated
// and times 0.5 gives 1, while div gives 0.5 / 0.25 = 2, stored as 1. Opcodes that write three
// components first fill ft0 from fc1, so w stays 0.5. In sat, 2 * fc0 = (0.5, 1, 1.5, 2); without
// saturation blue would be 0.1875, not 0.125. The derivative of a constant is 0, so ddx and ddy
// leave fc1.
INSTANTIATE_TEST_SUITE_P(
    Table, OpcodeFamilies,
    testing::Values(
        OpcodeCase{"mov", "mov oc, fc0", {0.25, 0.5, 0.75, 1}},
        OpcodeCase{
            "swizzleAndMask", "mov ft0, fc1\nmov ft0.xz, fc0.wy\nmov oc, ft0", {1, 0.25, 0.5, 0.5}},
        OpcodeCase{"add", "add oc, fc0, fc1", {0.75, 0.75, 0.875, 1}},
        OpcodeCase{"sub", "sub oc, fc0, fc1", {0, 0.25, 0.625, 0.5}},
        OpcodeCase{"mul", "mul oc, fc0, fc1", {0.125, 0.125, 0.09375, 0.5}},
        OpcodeCase{"div", "div oc, fc1, fc0", {1, 0.5, 0.16667, 0.5}},
        OpcodeCase{"rcp", "rcp ft0, fc0\nmul oc, ft0, fc1", {1, 0.5, 0.16667, 0.5}},
        OpcodeCase{"min", "min oc, fc0, fc1", {0.25, 0.25, 0.125, 0.5}},
        OpcodeCase{"max", "max oc, fc0, fc1", {0.5, 0.5, 0.75, 1}},
        OpcodeCase{"frc", "add ft0, fc0, fc0\nfrc oc, ft0", {0.5, 0, 0.5, 0}},
        OpcodeCase{"sqt", "sqt oc, fc0", {0.5, 0.70711, 0.86603, 1}},
        OpcodeCase{"rsq", "rsq ft0, fc0\nmul oc, ft0, fc1", {1, 0.35355, 0.14434, 0.5}},
        OpcodeCase{"pow", "pow oc, fc0, fc1", {0.5, 0.8409, 0.96468, 1}},
        OpcodeCase{"log", "log ft0, fc0\nneg ft0, ft0\nmul oc, ft0, fc1", {1, 0.25, 0.05188, 0}},
        OpcodeCase{"exp", "exp ft0, fc0\nmul oc, ft0, fc1", {0.59460, 0.35355, 0.21022, 1}},
        OpcodeCase{"nrm",
                   "nrm ft0.xyz, fc0\nmov ft0.w, fc1.w\nmov oc, ft0",
                   {0.26726, 0.53452, 0.80178, 0.5}},
        OpcodeCase{"sin", "sin oc, fc0", {0.24740, 0.47943, 0.68164, 0.84147}},
        OpcodeCase{"cos", "cos oc, fc0", {0.96891, 0.87758, 0.73169, 0.54030}},
        OpcodeCase{"crs", "mov ft0, fc1\ncrs ft0.xyz, fc2, fc3\nmov oc, ft0", {1, 0, 0, 0.5}},
        OpcodeCase{"dp3", "dp3 oc, fc0, fc1", {0.34375, 0.34375, 0.34375, 0.34375}},
        OpcodeCase{"dp4", "dp4 oc, fc0, fc1", {0.84375, 0.84375, 0.84375, 0.84375}},
        OpcodeCase{"abs", "neg ft0, fc0\nabs oc, ft0", {0.25, 0.5, 0.75, 1}},
        OpcodeCase{"neg", "neg ft0, fc1\nadd oc, fc0, ft0", {0, 0.25, 0.625, 0.5}},
        OpcodeCase{
            "sat", "add ft0, fc0, fc0\nsat ft0, ft0\nmul oc, ft0, fc1", {0.25, 0.25, 0.125, 0.5}},
        OpcodeCase{"m33", "mov ft0, fc1\nm33 ft0, fc0, fc2\nmov oc, ft0", {0.5, 0.75, 0.25, 0.5}},
        OpcodeCase{"m44", "m44 oc, fc0, fc2", {0.5, 0.75, 0.25, 1}},
        OpcodeCase{"m34", "mov ft0, fc1\nm34 ft0, fc0, fc2\nmov oc, ft0", {0.5, 0.75, 0.25, 0.5}},
        OpcodeCase{"sge", "sge oc, fc0, fc1", {0, 1, 1, 1}},
        OpcodeCase{"slt", "slt oc, fc0, fc1", {1, 0, 0, 0}},
        OpcodeCase{"seq", "seq oc, fc2, fc3", {1, 0, 0, 1}},
        OpcodeCase{"sne", "sne oc, fc2, fc3", {0, 1, 1, 0}},
        OpcodeCase{"sgn", "sub ft0, fc0, fc1\nsgn oc, ft0", {0, 1, 1, 1}},
        OpcodeCase{"kilKeeps", "kil fc1.x\nmov oc, fc0", {0.25, 0.5, 0.75, 1}},
        OpcodeCase{"kilDiscards", "sub ft0, fc0, fc1\nkil ft0.x\nmov oc, fc0", {0, 0, 0, 0}},
        OpcodeCase{"ddx", "ddx ft0, fc0\nadd oc, ft0, fc1", {0.5, 0.25, 0.125, 0.5}, 2},
        OpcodeCase{"ddy", "ddy ft0, fc0\nadd oc, ft0, fc1", {0.5, 0.25, 0.125, 0.5}, 2},
        OpcodeCase{"ifeElse",
                   "ife fc0.x, fc1.x\nmov oc, fc0\nels\nmov oc, fc1\neif",
                   {0.5, 0.25, 0.125, 0.5},
                   2},
        OpcodeCase{
            "ine", "ine fc0.x, fc1.x\nmov oc, fc0\nels\nmov oc, fc1\neif", {0.25, 0.5, 0.75, 1}, 2},
        OpcodeCase{
            "ifg", "ifg fc1.x, fc0.x\nmov oc, fc0\nels\nmov oc, fc1\neif", {0.25, 0.5, 0.75, 1}, 2},
        OpcodeCase{"ifl",
                   "ifl fc1.x, fc0.x\nmov oc, fc0\nels\nmov oc, fc1\neif",
                   {0.5, 0.25, 0.125, 0.5},
                   2}),
    [](const auto& info) { return std::string(info.param.name); });

class VertexStage : public GpuTest {};

TEST_F(VertexStage, RelativeConstantsAndVaryings) {
  // va1.x is 0 or 1 per vertex: the left edge reads vc2, the right edge vc3; mid-way they blend.
  const double colours[] = {1, 0, 0, 1, 0, 0, 1, 1};
  context_->clear();
  context_->setProgram(program("mov op, va0\nmov v0, vc[va1.x+2]", "mov oc, v0"));
  // The upload starts at register 2 to match the offset in vc[va1.x+2].
  context_->setProgramConstantsFromVector("vertex", 2, std::span<const double>(colours));
  bindQuad();
  drawQuad();
  // The centre of pixel 0 lies 0.5 / 64 of the way across, so red is 255 * (1 - 0.0078) = 253 and
  // blue is 2.
  expectNear(pixel(0, 32), {253, 0, 2, 255}, 4);
  expectNear(pixel(63, 32), {2, 0, 253, 255}, 4);
}

}  // namespace
}  // namespace gputest
