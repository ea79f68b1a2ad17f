/*
 * Exercises a Context3D from end to end: requests, resource uploads, draw state, render targets,
 * loss and disposal, and the way to the window. Most tests set a program, constants and inputs,
 * draw a quad and read back single pixels, using the fixture's context_, stage_ and window_ and
 * the fill and drawTexture helpers. Tests of asynchronous work or presentation also run one
 * application frame, because events and the shown picture arrive in the loop. State set on the
 * context stays until it is changed, so the order of calls inside a test matters.
 */
#include <vector>

#include "GpuTestKit.h"
#include "engine/agal/AgalAssembler.h"
#include "platform/app/Application.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/gpu/RectangleTexture.h"
#include "platform/gpu/Texture.h"
#include "runtime/core/Error.h"

namespace gputest {
namespace {

using namespace platform::gpu;

// Positions pass straight through as clip coordinates and vc0 is the colour, so no matrix is
// needed.
const char* kColorVertex = "mov op, va0\nmov v0, vc0";
const char* kColorFragment = "mov oc, v0";
// Here vc0 to vc3 hold a matrix, while kColorVertex reads vc0 as a colour. A test that mixes both
// has to write the constants again before each kind of draw, as fill and drawTexture do.
const char* kTexVertex = "m44 op, va0, vc0\nmov v0, va1";

// Takes the colour as red, green, blue, alpha and writes it as BGRA bytes in rows without padding,
// so the stride is w * 4. The values go in as given, so colours with alpha below 255 must already
// be premultiplied.
std::vector<uint8_t> solid(int w, int h, Rgba c) {
  std::vector<uint8_t> bgra(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < bgra.size(); i += 4) {
    bgra[i] = static_cast<uint8_t>(c[2]);
    bgra[i + 1] = static_cast<uint8_t>(c[1]);
    bgra[i + 2] = static_cast<uint8_t>(c[0]);
    bgra[i + 3] = static_cast<uint8_t>(c[3]);
  }
  return bgra;
}

class Context3DTest : public GpuTest {
 protected:
  // Writes vc0, the register kColorVertex reads.
  void setColor(double r, double g, double b, double a) {
    const double c[] = {r, g, b, a};
    context_->setProgramConstantsFromVector("vertex", 0, std::span<const double>(c));
  }
  // Draws the whole target, or the given clip rectangle, in one colour.
  void fill(double r, double g, double b, double a, double left = -1, double top = 1,
            double right = 1, double bottom = -1) {
    // Blend, scissor, depth and render target settings are left alone, so tests set those first
    // and then call this.
    context_->setProgram(program(kColorVertex, kColorFragment));
    setColor(r, g, b, a);
    bindQuad(left, top, right, bottom);
    drawQuad();
  }
  // Leaves the program, the texture in sampler 0 and the quad's buffers bound. The options go
  // between the angle brackets of the tex instruction and choose filter, wrapping and mip mode.
  void drawTexture(const runtime::Ref<TextureBase>& texture, const std::string& options,
                   double left = -1, double top = 1, double right = 1, double bottom = -1) {
    context_->setProgram(program(kTexVertex, "tex oc, v0, fs0 <" + options + ">"));
    setIdentity();
    context_->setTextureAt(0, texture);
    bindQuad(left, top, right, bottom);
    drawQuad();
  }
};

TEST_F(Context3DTest, ContextArrivesOnALaterLoopTurn) {
  stage_->requestContext3D("software", "baselineConstrained");
  // The request itself changes nothing yet: the stage still returns the old context until
  // awaitContext has let the loop run.
  EXPECT_EQ(stage_->context3D(), context_);
  auto next = awaitContext();
  ASSERT_TRUE(next);
  EXPECT_NE(next, context_);
  EXPECT_EQ(next->profile(), "baselineConstrained");
  // rfind with position 0 can match at the start alone, so this tests a prefix.
  EXPECT_EQ(next->driverInfo().rfind("OpenGL ES", 0), 0u);
  // The new context replaces the old one, whose object lives on through context_ but reports
  // itself as disposed.
  EXPECT_EQ(context_->driverInfo(), "Disposed");
}

TEST_F(Context3DTest, RejectsUnknownModesAndProfiles) {
  // Each pair has one unknown name and one known one, so both arguments are checked separately.
  for (auto [mode, profile] : {std::pair{"direct", "baseline"}, std::pair{"auto", "extreme"}}) {
    try {
      stage_->requestContext3D(mode, profile);
      ADD_FAILURE() << mode << " " << profile;
    } catch (const runtime::Exception& e) {
      EXPECT_EQ(e.error()->errorID(), 2008);
    }
  }
}

TEST_F(Context3DTest, FailedRequestReportsError3702) {
  stage_->failNextRequest();
  stage_->requestContext3D();
  // A failed request yields no context. The fixture counts the error event and keeps its id.
  EXPECT_FALSE(awaitContext());
  EXPECT_EQ(errors_, 1);
  EXPECT_EQ(lastErrorId_, 3702);
}

TEST_F(Context3DTest, ClearFillsTheWholeTargetDespiteTheScissor) {
  context_->setScissorRectangle(0, 0, 4, 4);
  // In OpenGL a clear obeys the scissor box, so the context has to lift it here; otherwise pixel
  // (63, 63) would stay untouched.
  context_->clear(1, 0.5, 0, 1);
  expectNear(pixel(63, 63), {255, 128, 0, 255});
  expectNear(pixel(0, 0), {255, 128, 0, 255});
}

TEST_F(Context3DTest, DrawsAssembledProgramsTopRowFirst) {
  context_->clear(1, 0, 0, 1);
  fill(0, 1, 0, 1, -1, 1, 1, 0);  // the upper half of clip space
  expectNear(pixel(10, 5), {0, 255, 0, 255});
  expectNear(pixel(10, 60), {255, 0, 0, 255});
}

TEST_F(Context3DTest, ALargeDrawReachesEveryTriangleFromItsFirstIndex) {
  // One quad per pixel: 8192 triangles, more than the driver is handed at once.
  std::vector<double> corners;
  std::vector<uint32_t> order;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Clip space is 2 wide, so a pixel is 2 / 64 = 0.03125: the first quad spans -1 to -0.96875.
      // y runs downwards from 1, so row 0 is at the top.
      const double l = -1 + 2.0 * x / kSize, r = l + 2.0 / kSize;
      const double t = 1 - 2.0 * y / kSize, b = t - 2.0 / kSize;
      // Two numbers make a vertex, so this is the index of the quad's first corner: 0 for the
      // first quad, 4 for the second.
      const auto first = static_cast<uint32_t>(corners.size() / 2);
      corners.insert(corners.end(), {l, t, r, t, l, b, r, b});
      // Both triangles share the diagonal from the top right to the bottom left corner.
      order.insert(order.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
    }
  }
  const int vertices = static_cast<int>(corners.size() / 2);
  auto buffer = context_->createVertexBuffer(vertices, 2);
  buffer->uploadFromVector(std::span<const double>(corners), 0, vertices);
  auto indices = context_->createIndexBuffer(static_cast<int>(order.size()));
  indices->uploadFromVector(std::span<const uint32_t>(order), 0, static_cast<int>(order.size()));
  context_->clear(1, 0, 0, 1);
  context_->setProgram(program(kColorVertex, kColorFragment));
  setColor(0, 1, 0, 1);
  context_->setVertexBufferAt(0, buffer, 0, "float2");
  // Half of the rows is 32 * 64 quads of two triangles, which equals kSize * kSize = 4096.
  const int half = kSize * kSize;  // the triangles of the lower half of the rows
  // The start is counted in indices and the length in triangles: 4096 * 3 = 12288 skips the upper
  // half. If the draw is split, each part must carry on from that offset.
  context_->drawTriangles(*indices, half * 3, half);
  std::vector<uint8_t> bgra(kSize * kSize * 4);
  context_->drawToBitmapData(bgra.data(), kSize, kSize, kSize * 4);
  int green = 0;
  // Green is at offset 1 and red at offset 2 in BGRA. The match is exact, so a missing triangle or
  // one drawn in the wrong half changes the count.
  for (int i = 0; i < kSize * kSize; ++i) green += bgra[i * 4 + 1] == 255 && bgra[i * 4 + 2] == 0;
  EXPECT_EQ(green, kSize * kSize / 2);
  expectNear(pixel(0, kSize / 2), {0, 255, 0, 255});
  expectNear(pixel(kSize - 1, kSize - 1), {0, 255, 0, 255});
  // The last row above the start must keep the clear colour.
  expectNear(pixel(kSize - 1, kSize / 2 - 1), {255, 0, 0, 255});
}

TEST_F(Context3DTest, BlendsPremultipliedColours) {
  context_->clear(0, 0, 1, 1);
  context_->setBlendFactors("one", "oneMinusSourceAlpha");
  // The source counts in full and the target by 1 - 0.5: red 0.5 + 0, blue 0 + 1 * 0.5, alpha 0.5
  // + 0.5 = 1.
  fill(0.5, 0, 0, 0.5);
  expectNear(pixel(32, 32), {128, 0, 128, 255});
}

TEST_F(Context3DTest, ScissorUsesATopLeftOrigin) {
  context_->clear(1, 0, 0, 1);
  context_->setScissorRectangle(0, 0, 32.9, 16.5);  // truncated to 32 × 16
  fill(0, 1, 0, 1);
  expectNear(pixel(31, 15), {0, 255, 0, 255});
  expectNear(pixel(32, 15), {255, 0, 0, 255});
  expectNear(pixel(31, 16), {255, 0, 0, 255});
  // A null rectangle switches the scissor off, so the next fill reaches the far corner.
  context_->setScissorRectangle(nullptr);
  fill(0, 0, 1, 1);
  expectNear(pixel(63, 63), {0, 0, 255, 255});
}

TEST_F(Context3DTest, RejectsUnknownFactorNames) {
  EXPECT_THROW(context_->setBlendFactors("one", "half"), runtime::Exception);
  EXPECT_THROW(context_->setDepthTest(false, "sometimes"), runtime::Exception);
  EXPECT_THROW(context_->setCulling("left"), runtime::Exception);
}

TEST_F(Context3DTest, TexturesAreSampledTopRowFirst) {
  auto texture = context_->createTexture(2, 2, "bgra", false);
  // Red, green / blue, white.
  const uint8_t bgra[] = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255};
  // The stride is 2 pixels * 4 bytes = 8. On the 64 pixel target each texel covers 32 × 32 pixels,
  // so the four probes fall in different texels.
  texture->uploadFromPixels(bgra, 2, 2, 8);
  context_->clear();
  drawTexture(texture, "2d, clamp, nearest, mipnone");
  expectNear(pixel(10, 10), {255, 0, 0, 255});
  expectNear(pixel(50, 10), {0, 255, 0, 255});
  expectNear(pixel(10, 50), {0, 0, 255, 255});
  expectNear(pixel(50, 50), {255, 255, 255, 255});
}

TEST_F(Context3DTest, UploadsAndReadsBackBitmapData) {
  using platform::display::BitmapData;
  // BitmapData takes the colour unpremultiplied. The upload premultiplies it to (128, 0, 0, 128),
  // and drawToBitmapData divides by alpha again on the way back.
  auto source = runtime::make<BitmapData>(2, 2, true, 0x80FF0000);  // half-transparent red
  auto texture = context_->createRectangleTexture(2, 2, "bgra", false);
  texture->uploadFromBitmapData(source);
  context_->clear(0, 0, 0, 0);
  drawTexture(texture, "2d, clamp, nearest");
  auto destination = runtime::make<BitmapData>(kSize, kSize, true, 0);
  context_->drawToBitmapData(destination);
  uint32_t argb = destination->getPixel32(10, 10);
  EXPECT_EQ(argb >> 24, 0x80u);
  // Premultiplying and dividing again can lose a little to rounding, so red may come back slightly
  // below 0xff.
  EXPECT_GE((argb >> 16) & 0xff, 0xfdu);
  EXPECT_EQ(argb & 0xffff, 0u);
}

TEST_F(Context3DTest, RenderTexturesAreNotUpsideDown) {
  auto target = context_->createRectangleTexture(64, 64, "bgra", true);
  context_->setRenderToTexture(target);
  context_->clear(1, 0, 0, 1);
  context_->setScissorRectangle(0, 0, 64, 32);  // top half, top-left origin in the texture too
  fill(0, 1, 0, 1);
  context_->setScissorRectangle(nullptr);
  // The target must be released before it is sampled, since a texture cannot be read reliably
  // while it is being drawn into.
  context_->setRenderToBackBuffer();
  context_->clear();
  drawTexture(target, "2d, clamp, nearest");
  expectNear(pixel(10, 10), {0, 255, 0, 255});
  expectNear(pixel(10, 50), {255, 0, 0, 255});
}

TEST_F(Context3DTest, UploadsAndRenderingMixInEitherOrder) {
  // Uploaded first, then rendered into: the uploaded half keeps its colour.
  auto uploaded = context_->createRectangleTexture(64, 64, "bgra", false);
  std::vector<uint8_t> red = solid(64, 64, {255, 0, 0, 255});
  uploaded->uploadFromPixels(red.data(), 64, 64, 64 * 4);
  // Rendered into first, then uploaded: the upload shows its own colour.
  auto rendered = context_->createRectangleTexture(64, 64, "bgra", true);
  std::vector<uint8_t> blue = solid(64, 64, {0, 0, 255, 255});
  context_->setRenderToTexture(rendered);
  context_->clear(0, 1, 0, 1);
  context_->setRenderToBackBuffer();
  rendered->uploadFromPixels(blue.data(), 64, 64, 64 * 4);

  // No clear follows the switch, so the lower half can be red only if the uploaded pixels survive
  // becoming a render target.
  context_->setRenderToTexture(uploaded);
  context_->setScissorRectangle(0, 0, 64, 32);
  fill(0, 1, 0, 1);
  context_->setScissorRectangle(nullptr);
  context_->setRenderToBackBuffer();
  context_->clear();
  // The two textures go side by side, the first on the left half of the target and the second on
  // the right.
  drawTexture(uploaded, "2d, clamp, nearest", -1, 1, 0, -1);
  drawTexture(rendered, "2d, clamp, nearest", 0, 1, 1, -1);
  expectNear(pixel(10, 10), {0, 255, 0, 255});
  expectNear(pixel(10, 50), {255, 0, 0, 255});
  expectNear(pixel(50, 10), {0, 0, 255, 255});
  expectNear(pixel(50, 50), {0, 0, 255, 255});
}

TEST_F(Context3DTest, AsyncUploadsEndWithTextureReadyOnALaterTurn) {
  using platform::display::BitmapData;
  auto& app = platform::app::Application::instance();
  auto texture = context_->createTexture(64, 64, "bgra", false);
  int ready = 0;
  texture->addEventListener(Texture::TEXTURE_READY,
                            runtime::fn([&ready](runtime::Value) { ++ready; }));
  auto source = runtime::make<BitmapData>(64, 64, true, 0x80FF0000);  // half-transparent red
  texture->uploadFromBitmapDataAsync(source);
  source->dispose();  // the upload keeps the pixels it needs
  // The event must not fire inside the call, or listeners would run before the caller has finished
  // its own work.
  EXPECT_EQ(ready, 0);
  app.runFrames(1);
  EXPECT_EQ(ready, 1);
  context_->clear();
  drawTexture(texture, "2d, clamp, nearest, mipnone");
  // Without blending the texel is stored as it is, which shows that the asynchronous path
  // premultiplies too: 255 * 128 / 255 = 128.
  expectNear(pixel(10, 10), {128, 0, 0, 128});

  // The bitmap is 32 wide and the texture 64. A size mismatch is thrown from the call itself and
  // not put off to a later turn.
  EXPECT_THROW(texture->uploadFromBitmapDataAsync(runtime::make<BitmapData>(32, 64)),
               runtime::Exception);
}

TEST_F(Context3DTest, AnUploadAfterAnAsyncOneWinsAndDisposalIsHarmless) {
  using platform::display::BitmapData;
  auto& app = platform::app::Application::instance();
  auto texture = context_->createRectangleTexture(64, 64, "bgra", false);
  auto gone = context_->createTexture(64, 64, "bgra", false);
  int ready = 0;
  auto count = runtime::fn([&ready](runtime::Value) { ++ready; });
  texture->addEventListener(Texture::TEXTURE_READY, count);
  gone->addEventListener(Texture::TEXTURE_READY, count);
  auto red = runtime::make<BitmapData>(64, 64, true, 0xFFFF0000);
  texture->uploadFromBitmapDataAsync(red);
  gone->uploadFromBitmapDataAsync(red);
  // The asynchronous red upload is still pending here. When it completes it must not overwrite
  // these newer blue pixels. The temporary vector lives until the end of the statement, so its
  // pointer is valid for the whole call.
  texture->uploadFromPixels(solid(64, 64, {0, 0, 255, 255}).data(), 64, 64, 64 * 4);
  // Disposed while its upload is pending: the loop turn has to cope with that and still send the
  // event.
  gone->dispose();
  app.runFrames(1);
  EXPECT_EQ(ready, 2);  // waiters are told either way
  context_->clear();
  drawTexture(texture, "2d, clamp, nearest");
  expectNear(pixel(10, 10), {0, 0, 255, 255});
}

TEST_F(Context3DTest, MipLevelsFollowTheSamplerAndTheUploadedLevels) {
  auto texture = context_->createTexture(64, 64, "bgra", false);
  const Rgba colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
  for (uint32_t level = 0; level < 3; ++level) {
    // Mip canvases may be larger than their level: the top-left part is used.
    auto pixels = solid(32, 32, colours[level]);
    if (level == 0) pixels = solid(64, 64, colours[0]);
    int w = level == 0 ? 64 : 32;
    // Level 1 is 32 × 32 and matches its canvas, while level 2 is 16 × 16 and takes the top-left
    // quarter of one.
    texture->uploadFromPixels(pixels.data(), w, w, w * 4, level);
  }
  // A 16 × 16 pixel quad shows the 64 × 64 texture at level 2.
  const double right = -1 + 2.0 * 16 / kSize, bottom = 1 - 2.0 * 16 / kSize;
  context_->clear();
  // 64 texels over 16 pixels are 4 per pixel, and log2(4) = 2 selects level 2.
  drawTexture(texture, "2d, clamp, nearest, mipnearest", -1, 1, right, bottom);
  expectNear(pixel(8, 8), colours[2]);
  // The same size with mipnone reads level 0, so the choice comes from the sampler options and not
  // from the texture.
  drawTexture(texture, "2d, clamp, nearest, mipnone", -1, 1, right, bottom);
  expectNear(pixel(8, 8), colours[0]);
  // Levels missing above 2 do not make the texture incomplete: a smaller quad clamps to level 2.
  drawTexture(texture, "2d, clamp, nearest, mipnearest", -1, 1, -1 + 2.0 * 4 / kSize,
              1 - 2.0 * 4 / kSize);
  // 64 texels over 4 pixels would ask for level log2(16) = 4, which was not uploaded.
  expectNear(pixel(1, 1), colours[2]);
}

TEST_F(Context3DTest, MipLevelsMadeFromATopLeftUploadShowItsPixels) {
  auto texture = context_->createTexture(64, 64, "bgra", false);
  // 48 × 48 red pixels, the rest of the texture transparent.
  texture->uploadAtTopLeft(solid(48, 48, {255, 0, 0, 255}).data(), 48, 48, 48 * 4, true);
  const Rgba red{255, 0, 0, 255}, clear{0, 0, 0, 0};
  // 16 × 16 pixels show level 2: red over its first 12 texels, transparent over the last 4.
  const double right = -1 + 2.0 * 16 / kSize, bottom = 1 - 2.0 * 16 / kSize;
  for (int round = 0; round < 2; ++round) {  // the levels stay made after the first draw
    context_->clear();
    drawTexture(texture, "2d, clamp, nearest, mipnearest", -1, 1, right, bottom);
    expectNear(pixel(2, 2), red);
    expectNear(pixel(10, 10), red);
    // Pixel 14 lies beyond the 12 red texels, so the generated level must keep the area outside
    // the upload transparent.
    expectNear(pixel(14, 14), clear);
  }
}

// A large texture's first pixels from a bitmap go in on the background context, yet the texture
// behaves as if they were in at once.
TEST_F(Context3DTest, ABackgroundTopLeftUploadShowsAtOnceWhateverComesAfter) {
  using platform::display::BitmapData;
  auto& app = platform::app::Application::instance();
  const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clear{0, 0, 0, 0};
  // Probes inside the bitmap and beyond its right and lower edges. On the 64 pixel target the
  // bitmap ends at x = 640 / 1024 * 64 = 40 and y = 48, so (16, 16) is inside while x = 56 and y =
  // 56 are outside.
  auto expectTopLeftOf = [&](const runtime::Ref<TextureBase>& texture, Rgba colour) {
    context_->clear();
    drawTexture(texture, "2d, clamp, nearest, mipnone");
    expectNear(pixel(kSize / 4, kSize / 4), colour);
    expectNear(pixel(kSize * 7 / 8, kSize / 4), clear);
    expectNear(pixel(kSize / 4, kSize * 7 / 8), clear);
  };
  auto bitmap = [](uint32_t argb) {  // 5/8 × 3/4 of the texture
    return runtime::make<BitmapData>(640, 768, true, argb);
  };
  auto texture = context_->createTexture(1024, 1024, "bgra", false);
  auto source = bitmap(0xFFFF0000);
  texture->uploadAtTopLeft(*source, true);
  source->fillRect(source->rect(), 0xFF0000FF);  // written after the upload: not in it
  source->dispose();
  expectTopLeftOf(texture, red);  // drawn before the upload was handed back
  app.runFrames(1);
  // The same check after a loop turn: handing over the finished upload must not change what is
  // shown.
  expectTopLeftOf(texture, red);

  // A bitmap still waiting for its background decode: the upload decodes it on its way.
  auto fromPicture = context_->createTexture(1024, 1024, "bgra", false);
  fromPicture->uploadAtTopLeft(*platform::display::ImageCodec::decodeInBackground(
                                   platform::display::ImageCodec::encodePng(*bitmap(0xFFFF0000))),
                               false);
  expectTopLeftOf(fromPicture, red);

  // A second upload replaces one under way; a write on top waits for it.
  auto replaced = context_->createTexture(1024, 1024, "bgra", false);
  replaced->uploadAtTopLeft(*bitmap(0xFF00FF00), false);
  replaced->uploadAtTopLeft(*bitmap(0xFF0000FF), false);
  // Level 4 of a 1024 texture is 64 × 64, so this write touches neither level 0 nor the blue that
  // the mipnone sampler shows below.
  replaced->uploadFromPixels(solid(64, 64, red).data(), 64, 64, 64 * 4, 4);
  expectTopLeftOf(replaced, blue);
  // One disposed under way goes with its texture.
  auto gone = context_->createTexture(1024, 1024, "bgra", false);
  gone->uploadAtTopLeft(*bitmap(0xFFFF0000), true);
  gone->dispose();
  // Gives the cancelled upload a turn to end in. The other texture must come through it unchanged.
  app.runFrames(1);
  expectTopLeftOf(replaced, blue);
}

TEST_F(Context3DTest, UploadsCheckSizes) {
  auto texture = context_->createTexture(4, 4, "bgra", false);
  auto small = solid(2, 2, {0, 0, 0, 0});
  // Level 0 of the texture is 4 × 4, so 2 × 2 pixels cannot fill it.
  EXPECT_THROW(texture->uploadFromPixels(small.data(), 2, 2, 8, 0), runtime::Exception);
  // This kind of texture needs sides that are powers of two, and 3 is not one.
  EXPECT_THROW(context_->createTexture(3, 4, "bgra", false), runtime::Exception);
  auto buffer = context_->createVertexBuffer(4, 2);
  const float two[] = {1, 2, 3, 4};
  // Four vertices of two numbers need 8 values and the span has 4.
  EXPECT_THROW(buffer->uploadFromVector(std::span<const float>(two), 0, 4), runtime::Exception);
  auto indices = context_->createIndexBuffer(3);
  // Indices are stored in 16 bits, so 70000 is above the limit of 65535.
  const uint32_t big[] = {0, 1, 70000};
  EXPECT_THROW(indices->uploadFromVector(std::span<const uint32_t>(big), 0, 3), runtime::Exception);
  // Two triangles would take six indices from a buffer of three.
  EXPECT_THROW(context_->drawTriangles(*indices, 0, 2), runtime::Exception);
}

TEST_F(Context3DTest, ConstantsPersistAcrossPrograms) {
  context_->clear();
  setColor(0, 0, 1, 1);
  auto first = program(kColorVertex, kColorFragment);
  // The swizzle swaps red and blue, so the same vc0 gives blue with the first program and red with
  // this one.
  auto second = program("mov op, va0\nmov v0, vc0.zyxw", kColorFragment);
  bindQuad();
  context_->setProgram(first);
  drawQuad();
  expectNear(pixel(1, 1), {0, 0, 255, 255});
  context_->setProgram(second);
  // The colour is not set again: constants belong to the context, so switching programs must pass
  // the old value on to the new one.
  drawQuad();
  expectNear(pixel(1, 1), {255, 0, 0, 255});
}

TEST_F(Context3DTest, LostContextComesBackWithANewCreateEvent) {
  auto texture = context_->createTexture(2, 2, "bgra", false);
  // A second reference keeps the lost context alive, so its behaviour after the loss can be
  // checked.
  auto lost = context_;
  stage_->loseContext();
  EXPECT_EQ(lost->driverInfo(), "Disposed");
  try {
    lost->clear();
    ADD_FAILURE();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->errorID(), 3694);
  }
  EXPECT_THROW(texture->uploadFromPixels(solid(2, 2, {}).data(), 2, 2, 8), runtime::Exception);
  texture->dispose();  // harmless
  // No new request is made: after a loss the stage supplies a context by itself.
  context_ = awaitContext();
  ASSERT_TRUE(context_);
  EXPECT_NE(context_, lost);
  // A new context has no back buffer of its own size yet, so it is configured before anything is
  // drawn.
  context_->configureBackBuffer(kSize, kSize, 0, false);
  context_->clear(0, 1, 0, 1);
  expectNear(pixel(5, 5), {0, 255, 0, 255});
}

TEST_F(Context3DTest, DisposeRecreatesOnlyWhenAsked) {
  context_->dispose(false);
  // With false the stage does not replace the context, so waiting ends with null until one is
  // requested explicitly.
  EXPECT_FALSE(awaitContext());
  stage_->requestContext3D();
  context_ = awaitContext();
  ASSERT_TRUE(context_);
  context_->dispose();
  EXPECT_TRUE(awaitContext());
}

TEST_F(Context3DTest, CountsGpuMemory) {
  double before = context_->totalGPUMemory();
  auto texture = context_->createTexture(16, 16, "bgra", false);
  // At least 16 * 16 * 4 = 1024 bytes; the total may grow by more than the bare pixels.
  EXPECT_GE(context_->totalGPUMemory() - before, 16 * 16 * 4);
  texture->dispose();
  // Exact equality: disposal must take off the same amount that creation added.
  EXPECT_EQ(context_->totalGPUMemory(), before);
}

TEST_F(Context3DTest, DrawingNeedsItsInputs) {
  context_->clear();
  // Inputs are added one at a time from here on, so each draw fails for the next thing still
  // missing.
  EXPECT_THROW(drawQuad(), std::exception);  // no buffers yet
  bindQuad();
  EXPECT_THROW(drawQuad(), runtime::Exception);  // no program
  context_->setProgram(program(kTexVertex, "tex oc, v0, fs0 <2d>"));
  EXPECT_THROW(drawQuad(), runtime::Exception);  // no texture
}

TEST_F(Context3DTest, PresentShowsTheLayerAndRunsHooks) {
  // The layer covers x 16 to 47 and y 0 to 31 of the 64 × 64 window, so the window background
  // shows around it.
  stage_->setX(16);
  context_->configureBackBuffer(32, 32, 0, false);
  context_->clear(0, 0, 1, 1);
  window_->setBackgroundColor(0xff0000);
  std::vector<uint8_t> shot;
  // The hook runs while the frame is shown, which is when the finished window picture can be read.
  // drawOverlay comes before readPixels, or the shot would lack the overlay.
  auto id = window_->addPresentHook([&] {
    auto overlay = solid(kSize, kSize, {0, 0, 0, 0});
    auto* p = overlay.data() + (63 * kSize + 63) * 4;
    p[1] = p[3] = 255;  // one opaque green pixel at the bottom right
    window_->setOverlay(overlay.data(), kSize, kSize, kSize * 4);
    window_->drawOverlay();
    shot = window_->readPixels();
  });
  context_->present();
  platform::app::Application::instance().runFrames(1);  // the picture is shown in this phase
  // The hook captures local variables by reference, so it has to be gone before the test returns.
  window_->removePresentHook(id);
  stage_->setX(0);
  ASSERT_EQ(shot.size(), static_cast<size_t>(kSize * kSize * 4));
  auto at = [&](int x, int y) {
    const uint8_t* p = shot.data() + (y * kSize + x) * 4;
    return Rgba{p[2], p[1], p[0], p[3]};
  };
  // One probe left of the layer, one inside it, one below it, and last the overlay pixel, which
  // lies on top of the background.
  expectNear(at(5, 5), {255, 0, 0, 255});
  expectNear(at(20, 5), {0, 0, 255, 255});
  expectNear(at(20, 40), {255, 0, 0, 255});
  expectNear(at(63, 63), {0, 255, 0, 255});
}

TEST_F(Context3DTest, AnOverlayShowsAgainAfterATransparentOrClearedOne) {
  context_->clear(0, 0, 1, 1);
  auto green = solid(kSize, kSize, {0, 0, 0, 0});
  uint8_t* p = green.data() + (10 * kSize + 10) * 4;
  p[1] = p[3] = 255;
  const auto blank = solid(kSize, kSize, {0, 0, 0, 0});
  struct Step {
    const std::vector<uint8_t>* overlay;  // null: cleared
    Rgba expected;
  };
  const Rgba blue{0, 0, 255, 255}, shown{0, 255, 0, 255};
  // Green returns after a transparent overlay and again after a cleared one. It is the same buffer
  // with the same contents each time, so the window must not take it for an overlay that is
  // already showing.
  for (const Step& step : {Step{&green, shown}, Step{&blank, blue}, Step{&green, shown},
                           Step{nullptr, blue}, Step{&green, shown}}) {
    std::vector<uint8_t> shot;
    auto id = window_->addPresentHook([&] {
      if (step.overlay) {
        window_->setOverlay(step.overlay->data(), kSize, kSize, kSize * 4);
      } else {
        window_->clearOverlay();
      }
      window_->drawOverlay();
      shot = window_->readPixels();
    });
    // Every step draws and presents again, so each shot comes from a new frame.
    context_->clear(0, 0, 1, 1);
    context_->present();
    platform::app::Application::instance().runFrames(1);
    window_->removePresentHook(id);
    ASSERT_EQ(shot.size(), static_cast<size_t>(kSize * kSize * 4));
    const uint8_t* at = shot.data() + (10 * kSize + 10) * 4;
    expectNear({at[2], at[1], at[0], at[3]}, step.expected);
  }
}

TEST_F(Context3DTest, ASoleFullWindowLayerIsShownWithoutComposing) {
  // The layer covers the window alone: its picture is the window's, background or not.
  context_->clear(0, 1, 0, 1);
  // Red would show up in the shot if the background were painted over or instead of the layer.
  window_->setBackgroundColor(0xff0000);
  std::vector<uint8_t> shot;
  auto overlay = solid(kSize, kSize, {0, 0, 0, 0});
  auto id = window_->addPresentHook([&] {
    window_->setOverlay(overlay.data(), kSize, kSize, kSize * 4);  // fully transparent
    window_->drawOverlay();
    shot = window_->readPixels();
  });
  context_->present();
  EXPECT_TRUE(shot.empty());  // shown in the loop's present phase, not before
  platform::app::Application::instance().runFrames(1);
  window_->removePresentHook(id);
  ASSERT_EQ(shot.size(), static_cast<size_t>(kSize * kSize * 4));
  for (int i : {0, kSize * kSize - 1}) {
    const uint8_t* p = shot.data() + i * 4;
    expectNear({p[2], p[1], p[0], p[3]}, {0, 255, 0, 255});
  }
}

TEST_F(Context3DTest, AFullWindowBackBufferWithDepthAndStencilHasBoth) {
  // The window's own buffer has neither: the layer draws offscreen and is composed.
  EXPECT_FALSE(window_->hasDepthStencil());
  context_->configureBackBuffer(kSize, kSize, 0, true);
  context_->clear(0, 0, 0, 1);
  // Quads at the depth vc4.z; "less" keeps the nearest.
  context_->setProgram(program("add op, va0, vc4", "mov oc, fc0"));
  context_->setDepthTest(true, "less");
  // The first four numbers become fc0, the colour, and the last four vc4. The count of 1 keeps the
  // fragment upload from running on into the depth values.
  auto quad = [&](Rgba c, double depth, double right, const std::string& stencilTest) {
    const double colourAndDepth[] = {c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, 1, 0, 0, depth, 0};
    context_->setProgramConstantsFromVector("fragment", 0, std::span<const double>(colourAndDepth),
                                            1);
    context_->setProgramConstantsFromVector("vertex", 4,
                                            std::span<const double>(colourAndDepth + 4, 4));
    // "set" writes the reference value, 1 here, wherever a fragment passes both tests.
    context_->setStencilActions("frontAndBack", stencilTest, "set");
    bindQuad(-1, 1, right, -1);
    drawQuad();
  };
  context_->setStencilReferenceValue(1);
  quad({255, 0, 0, 255}, 0.5, 0, "always");   // left half: stencil 1, depth 0.5
  // On the left it passes the depth test as well, since 0.25 is less than 0.5, and leaves 0.25
  // behind.
  quad({0, 255, 0, 255}, 0.25, 1, "equal");   // stencil: the left half only
  // On the left 0.75 is not less than 0.25, so green stays; on the right nothing has been drawn
  // since the clear, so blue passes.
  quad({0, 0, 255, 255}, 0.75, 1, "always");  // depth: the right half only
  const Rgba green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  expectNear(pixel(10, 32), green);
  expectNear(pixel(50, 32), blue);
  std::vector<uint8_t> shot;
  auto id = window_->addPresentHook([&] { shot = window_->readPixels(); });
  context_->present();
  platform::app::Application::instance().runFrames(1);
  window_->removePresentHook(id);
  ASSERT_EQ(shot.size(), static_cast<size_t>(kSize * kSize * 4));
  // Row 32 of the window must match the back buffer, which shows that composing keeps the result
  // of both tests.
  for (auto [x, expected] : {std::pair{10, green}, std::pair{50, blue}}) {
    const uint8_t* p = shot.data() + (32 * kSize + x) * 4;
    expectNear({p[2], p[1], p[0], p[3]}, expected);
  }
}

TEST_F(Context3DTest, EveryFragmentConstantIsReadOnTheWindowBuffer) {
  // The sole full-window layer draws straight into the window's buffer; drawn more than once,
  // as a frame is, each program reads its own register.
  const double constants[] = {0.25, 0.5, 0.75, 1, 0.5, 0.25, 0.125, 0.5,
                              1,    0,   0,    1, 0,   0.5,  0,     0.5};
  bindQuad();
  // Register 1 comes up twice, the second time after the others, so a value left over from an
  // earlier program would show.
  for (int reg : {0, 1, 2, 3, 1}) {
    context_->clear(0, 0, 0, 0);
    context_->setProgram(program("mov op, va0", "mov oc, fc" + std::to_string(reg)));
    context_->setProgramConstantsFromVector("fragment", 0, std::span<const double>(constants));
    drawQuad();
    Rgba expected;
    // Register reg starts at element reg * 4 of the constants; the colour is rounded to the
    // nearest byte.
    for (int c = 0; c < 4; ++c) expected[c] = static_cast<int>(constants[reg * 4 + c] * 255 + 0.5);
    // Adds the register name to a failure message, since all rounds share the same check.
    SCOPED_TRACE("fc" + std::to_string(reg));
    expectNear(pixel(32, 32), expected);
  }
}

}  // namespace
}  // namespace gputest
