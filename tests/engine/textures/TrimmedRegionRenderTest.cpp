/*
 * Compares an image of a whole picture with an image of the same picture cut down to its visible
 * part, whose atlas region carries a frame to make up for the cut. The fixture builds one atlas
 * for each from the same pixel function. The test then draws both images in the same poses and
 * demands identical pixels, bounds and hits. Before that, one pixel of the whole image is checked
 * against its expected colour, since two empty stages would match as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/display/BitmapData.h"
#include "runtime/formats/XML.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::display::Image;
using engine::textures::Texture;
using engine::textures::TextureAtlas;
using platform::display::BitmapData;
using platform::geom::Point;
using runtime::make;
using runtime::Ref;

// A 20 x 16 picture whose visible pixels fill (5, 4)-(12, 10): soft edges, an opaque middle.
constexpr int kWidth = 20, kHeight = 16;
constexpr int kLeft = 5, kTop = 4, kRight = 12, kBottom = 10;

// Points outside the visible box give 0, so pageWith may read beyond it to get the transparent
// margin. Edge alpha grows with x, from 136 at x = 5 to 192 at x = 12, which makes a mirrored or
// shifted edge show up.
uint32_t pictureAt(int x, int y) {
  if (x < kLeft || x > kRight || y < kTop || y > kBottom) return 0;
  const bool edge = x == kLeft || x == kRight || y == kTop || y == kBottom;
  const uint32_t alpha = edge ? 0x60 + 8u * uint32_t(x) : 0xFF;
  return alpha << 24 | uint32_t(40 * x % 256) << 16 | uint32_t(30 * y % 256) << 8 | 0x80;
}

// A 32 x 32 page with the picture's pixels from (left, top) on, stored at (at, at).
Ref<BitmapData> pageWith(int left, int top, int width, int height, int at) {
  auto page = make<BitmapData>(32, 32, true, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) page->setPixel32(at + x, at + y, pictureAt(left + x, top + y));
  }
  return page;
}

// The same picture whole and trimmed (with its one-pixel transparent margin), each in an atlas.
class TrimmedRegionRenderTest : public testkit::EngineFixture {
 protected:
  // The base set-up runs first because the atlases create textures right after it.
  void SetUp() override {
    EngineFixture::SetUp();
    whole_ = atlas(pageWith(0, 0, kWidth, kHeight, 1), "x='1' y='1' width='20' height='16'");
    const int left = kLeft - 1, top = kTop - 1;
    // The box holds 12 - 5 + 1 = 8 columns and 10 - 4 + 1 = 7 rows. With one margin pixel on each
    // side the region is 10 x 9, starting at (4, 3) of the picture, hence frameX -4 and frameY -3.
    const int width = kRight - kLeft + 3, height = kBottom - kTop + 3;
    trimmed_ =
        atlas(pageWith(left, top, width, height, 2),
              "x='2' y='2' width='" + std::to_string(width) + "' height='" +
                  std::to_string(height) + "' frameX='-" + std::to_string(left) + "' frameY='-" +
                  std::to_string(top) + "' frameWidth='20' frameHeight='16'");
  }

  static Ref<TextureAtlas> atlas(const Ref<BitmapData>& page, const std::string& region) {
    return make<TextureAtlas>(Texture::fromBitmapData(page, false),
                              runtime::XML::parse("<TextureAtlas imagePath='p.png'><SubTexture "
                                                  "name='p' " +
                                                  region + "/></TextureAtlas>"));
  }

  struct Pose {
    double x, y, scale, rotation, pivotX, pivotY;
    const char* smoothing;
  };

  // What the image alone on the stage in `pose` shows: the stage's pixels, its bounds on the
  // stage and which of a few points near its edges hit it.
  struct Seen {
    std::vector<uint8_t> pixels;
    Ref<platform::geom::Rectangle> bounds;
    std::vector<bool> hits;
  };
  // Sets every field of the pose, so an image can be reused without anything left over from its
  // last one. The image is on the stage only during this call, which keeps the next image's pixels
  // free of it.
  Seen draw(Image& image, const Pose& pose) {
    image.setX(pose.x);
    image.setY(pose.y);
    image.setScaleX(pose.scale);
    image.setScaleY(pose.scale);
    image.setRotation(pose.rotation);
    image.setPivotX(pose.pivotX);
    image.setPivotY(pose.pivotY);
    image.setSmoothing(pose.smoothing);
    root().addChild(&image);
    // A braced list is evaluated from left to right, so the stage is drawn before the bounds are
    // taken.
    Seen seen{drawStage(), image.getBounds(&root()), {}};
    // The second and third points lie just inside opposite corners of the 20 x 16 frame, where the
    // picture is transparent and the trimmed region stores nothing. The other two lie just outside
    // its left and right sides.
    for (const Point& at : {Point(-0.5, 3), Point(0.5, 0.5), Point(19.5, 15.5), Point(20.5, 8)}) {
      seen.hits.push_back(image.hitTest(at) == &image);
    }
    root().removeChild(&image);
    return seen;
  }

  Ref<TextureAtlas> whole_, trimmed_;
};

TEST_F(TrimmedRegionRenderTest, ATrimmedPictureStandsDrawsAndHitsAsTheWholeOne) {
  const Pose poses[] = {
      {0, 0, 1, 0, 0, 0, "bilinear"},
      {3.3, 1.7, 2.6, 0, 0, 0, "bilinear"},
      {30, 30, 0.45, 0, 10, 8, "bilinear"},
      {32, 30, 2.2, 0.7, 10, 8, "bilinear"},
      {20, 12, 3, -2.5, 6.5, 4.25, "trilinear"},
      {5.5, 9, 1.8, 0.3, 0, 0, "none"},
  };
  auto whole = make<Image>(whole_->getTexture("p"));
  auto trimmed = make<Image>(trimmed_->getTexture("p"));
  EXPECT_EQ(trimmed->width(), kWidth);
  EXPECT_EQ(trimmed->height(), kHeight);
  {
    // The whole picture itself shows where it stands, so matching it means drawing something.
    const Seen first = draw(*whole, poses[0]);
    // (7, 6) is in the opaque middle, so no blending alters its colour: red is 280 % 256 = 24,
    // green 180 and blue 128.
    const int x = kLeft + 2, y = kTop + 2;
    const uint32_t argb = pictureAt(x, y);
    expectNear(pixel(first.pixels, x, y),
               {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)});
    EXPECT_TRUE(first.hits[1]);
  }
  for (const Pose& pose : poses) {
    SCOPED_TRACE(testing::Message() << "scale " << pose.scale << " rotation " << pose.rotation
                                    << " " << pose.smoothing);
    const Seen expected = draw(*whole, pose);
    const Seen seen = draw(*trimmed, pose);
    // The comparison is exact, without a tolerance, so even a rounding difference in the trimmed
    // image's corners or texture coordinates that changes one channel fails.
    EXPECT_EQ(seen.pixels, expected.pixels);
    EXPECT_TRUE(seen.bounds->equals(expected.bounds));
    EXPECT_EQ(seen.hits, expected.hits);
  }
}

}  // namespace
