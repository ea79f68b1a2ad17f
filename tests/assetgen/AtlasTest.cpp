/*
 * Packs small pictures with writeAtlas into a folder under the test temp directory, then reads the
 * XML back with readAtlas and the PNG with cairo, so names, frames and pixels are checked as they
 * stand on disk. The input comes from two helpers, one filling a whole picture and one painting a
 * single box, so the expected pixels are known. Tests that read files back clear their own folder
 * first, since output of an earlier run could otherwise satisfy them.
 */
#include "core/Atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/Draw.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

Picture solid(const std::string& name, int w, int h, Color color) {
  // The colour is captured by value because the callback is stored in the Picture and runs after
  // this function has returned.
  return {name, w, h, [color](cairo_t* cr, int, int) {
            // Paints far beyond its own rectangle: the region clip must contain it.
            cairo_rectangle(cr, -50, -50, 500, 500);
            draw::setColor(cr, color);
            cairo_fill(cr);
          }};
}

// The stride counts bytes, so the row is found on the byte pointer before the cast to 32-bit
// pixels. Values read as 0xAARRGGBB with colour premultiplied by alpha: opaque red is 0xFFFF0000
// and clear is 0. Nothing checks x and y, so they must lie on the page.
uint32_t pixelAt(cairo_surface_t* page, int x, int y) {
  const auto* row = cairo_image_surface_get_data(page) + y * cairo_image_surface_get_stride(page);
  return reinterpret_cast<const uint32_t*>(row)[x];
}

TEST(Atlas, WritesAPageAndXmlWhoseRegionsHoldEachPictureAlone) {
  const fs::path dir = fs::path(testing::TempDir()) / "atlas_test";
  fs::remove_all(dir);
  // The pictures go in as b, a, so the order checked below cannot come from the input. The name
  // with & and < would break the XML if it were written unescaped.
  writeAtlas(
      dir, "tex/common", "tools",
      {solid("b/red", 40, 30, Color::rgb(0xFF0000)), solid("a&<x>", 20, 50, Color::rgb(0x0000FF))},
      2048);
  const AtlasFile atlas = readAtlas(dir / "tex/common/tools.xml");
  EXPECT_EQ(atlas.imagePath, "tools.png");
  ASSERT_EQ(atlas.regions.size(), 2u);
  EXPECT_EQ(atlas.regions[0].name, "a&<x>");  // sorted by name, escaped and read back
  EXPECT_EQ(atlas.regions[1].name, "b/red");
  cairo_surface_t* page =
      cairo_image_surface_create_from_png((dir / "tex/common/tools.png").c_str());
  ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
  const AtlasRegion& red = atlas.regions[1];
  EXPECT_EQ(red.width, 40);
  EXPECT_EQ(red.height, 30);
  // The far corner is the last pixel of the region, at 39, 29 inside it; red there shows that the
  // drawing reaches the full 40 x 30.
  EXPECT_EQ(pixelAt(page, red.x + red.width - 1, red.y + red.height - 1), 0xFFFF0000u);
  EXPECT_EQ(pixelAt(page, red.x + red.width + 1, red.y), 0u) << "padding stays transparent";
  cairo_surface_destroy(page);
}

// A w x h picture that paints only the box (left, top, width, height) in red.
Picture boxed(const std::string& name, int w, int h, int left, int top, int width, int height,
              bool trim = true) {
  // The lambda copies the box by value, so the picture stays drawable after the call. A box of
  // zero size paints nothing, which is how the blank case is made.
  return {name, w, h,
          [=](cairo_t* cr, int, int) {
            cairo_rectangle(cr, left, top, width, height);
            draw::setColor(cr, Color::rgb(0xFF0000));
            cairo_fill(cr);
          },
          trim};
}

TEST(Atlas, PicturesAreStoredCutToTheirVisiblePixelsAndAMarginWithTheirFrame) {
  struct Case {
    Picture picture;
    AtlasRegion expected;  // position aside: width, height and frame
  };
  // Trimming keeps one clear pixel around the box, but not past the picture's edge. For "inside",
  // columns 10 to 29 grow to 9 to 30, so the width is 22 and frameX is -9. "corner" has no room on
  // the left or top, so it gains one pixel per axis: 21 x 11. "bottom" starts at row 24 and is 6
  // high. A blank picture still gets a 1 x 1 region with its full frame.
  const std::vector<Case> cases{
      {boxed("inside", 40, 30, 10, 5, 20, 10), {"inside", 0, 0, 22, 12, -9, -4, 40, 30}},
      {boxed("corner", 40, 30, 0, 0, 20, 10), {"corner", 0, 0, 21, 11, 0, 0, 40, 30}},
      {boxed("bottom", 40, 30, 0, 25, 40, 5), {"bottom", 0, 0, 40, 6, 0, -24, 40, 30}},
      {boxed("full", 40, 30, 0, 0, 40, 30), {"full", 0, 0, 40, 30}},
      {boxed("whole", 40, 30, 10, 5, 20, 10, false), {"whole", 0, 0, 40, 30}},
      {boxed("blank", 40, 30, 0, 0, 0, 0), {"blank", 0, 0, 1, 1, 0, 0, 40, 30}},
  };
  const fs::path dir = fs::path(testing::TempDir()) / "atlas_trim";
  fs::remove_all(dir);
  std::vector<Picture> pictures;
  for (const Case& c : cases) pictures.push_back(c.picture);
  writeAtlas(dir, "tex", "cut", pictures, 256);
  const AtlasFile atlas = readAtlas(dir / "tex/cut.xml");
  cairo_surface_t* page = cairo_image_surface_create_from_png((dir / "tex/cut.png").c_str());
  ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
  for (const Case& c : cases) {
    // Regions come back sorted by name, not in the order of the cases, so they are matched by
    // name.
    const auto r = std::find_if(atlas.regions.begin(), atlas.regions.end(),
                                [&](const AtlasRegion& a) { return a.name == c.expected.name; });
    ASSERT_NE(r, atlas.regions.end()) << c.expected.name;
    const AtlasRegion& e = c.expected;
    EXPECT_EQ(
        std::vector({r->width, r->height, r->frameX, r->frameY, r->frameWidth, r->frameHeight}),
        std::vector({e.width, e.height, e.frameX, e.frameY, e.frameWidth, e.frameHeight}))
        << e.name;
    // The picture's pixels stand where they stood: its box is red, the margin around it clear.
    const int left = r->x - r->offsetX(), top = r->y - r->offsetY();
    // In a 40 x 30 picture these divisions give 10 and 5, the box's corner in "inside" and
    // "whole". For "inside" the untrimmed origin lies 9 columns left of the region, so boxLeft is
    // r->x + 1, just past the margin.
    const int boxLeft = left + c.picture.width / 4, boxTop = top + c.picture.height / 6;
    // The other boxes do not start at (10, 5), so these pixel positions would not fit them. The
    // offsets 19 and 9 reach the last pixel of the 20 x 10 box.
    if (e.name == "inside" || e.name == "whole") {
      EXPECT_EQ(pixelAt(page, boxLeft, boxTop), 0xFFFF0000u) << e.name;
      EXPECT_EQ(pixelAt(page, boxLeft - 1, boxTop), 0u) << e.name;
      EXPECT_EQ(pixelAt(page, boxLeft + 19, boxTop + 9), 0xFFFF0000u) << e.name;
    }
  }
  cairo_surface_destroy(page);
}

TEST(Atlas, TrimmedPicturesTakeASmallerPage) {
  // Four 60 x 60 pictures need a 128 x 128 page whole; their 20 x 20 dots with margins fit 64.
  std::vector<Picture> pictures;
  for (const char* name : {"a", "b", "c", "d"}) {
    pictures.push_back(boxed(name, 60, 60, 20, 20, 20, 20));
  }
  const fs::path dir = fs::path(testing::TempDir()) / "atlas_small";
  fs::remove_all(dir);
  writeAtlas(dir, "tex", "dots", pictures, 2048);
  cairo_surface_t* page = cairo_image_surface_create_from_png((dir / "tex/dots.png").c_str());
  // Each dot is stored as 22 x 22, so two abreast take 44 columns plus spacing. Four of them cover
  // 1936 pixels, more than the 1024 of a 32 x 32 page. The 2048 passed in is a limit, not the size
  // of the page.
  EXPECT_EQ(cairo_image_surface_get_width(page), 64);
  EXPECT_EQ(cairo_image_surface_get_height(page), 64);
  cairo_surface_destroy(page);
}

TEST(Atlas, PicturesBeyondOnePageGoOnFurtherPagesOfTheirOwn) {
  const fs::path dir = fs::path(testing::TempDir()) / "atlas_pages";
  fs::remove_all(dir);
  const Color c = Color::rgb(0x00FF00);
  // With pages limited to 64, "a" leaves 4 free columns and rows, too few for a 30 wide picture.
  // "b" and "c" take 60 columns together and share the second page.
  const std::vector<AtlasFile> pages =
      writeAtlas(dir, "tex", "parts",
                 {solid("a", 60, 60, c), solid("b", 30, 60, c), solid("c", 30, 60, c)}, 64);
  ASSERT_EQ(pages.size(), 2u);
  const AtlasFile first = readAtlas(dir / "tex/parts.xml");
  const AtlasFile second = readAtlas(dir / "tex/parts_2.xml");
  EXPECT_EQ(first.imagePath, "parts.png");
  EXPECT_EQ(second.imagePath, "parts_2.png");
  ASSERT_EQ(first.regions.size(), 1u);
  EXPECT_EQ(first.regions[0].name, "a");
  ASSERT_EQ(second.regions.size(), 2u);
  EXPECT_EQ(second.regions[0].name, "b");
  EXPECT_EQ(second.regions[1].name, "c");
  EXPECT_EQ(pages[1].regions.size(), 2u) << "the pages written are returned";
  for (const char* png : {"tex/parts.png", "tex/parts_2.png"}) {
    cairo_surface_t* page = cairo_image_surface_create_from_png((dir / png).c_str());
    EXPECT_EQ(cairo_image_surface_get_width(page), 64) << png;
    cairo_surface_destroy(page);
  }
  // Written again on one page, the set leaves no second page behind to be loaded with it.
  EXPECT_EQ(writeAtlas(dir, "tex", "parts", {solid("a", 60, 60, c)}, 64).size(), 1u);
  EXPECT_TRUE(fs::exists(dir / "tex/parts.xml"));
  // The folder is not cleared between the two calls, so these files existed until the second
  // writeAtlas removed them.
  EXPECT_FALSE(fs::exists(dir / "tex/parts_2.xml"));
  EXPECT_FALSE(fs::exists(dir / "tex/parts_2.png"));
}

TEST(Atlas, RefusesDuplicateEmptyOrOversizedPictures) {
  const fs::path dir = fs::path(testing::TempDir()) / "atlas_bad";
  const Color c{};
  EXPECT_THROW(writeAtlas(dir, "f", "a", {solid("x", 4, 4, c), solid("x", 4, 4, c)}, 64),
               std::runtime_error);
  // A picture without width is an error, unlike the blank one above, which has a size but no
  // visible pixels.
  EXPECT_THROW(writeAtlas(dir, "f", "a", {solid("x", 0, 4, c)}, 64), std::runtime_error);
  EXPECT_THROW(writeAtlas(dir, "f", "a", {solid("x", 65, 4, c)}, 64), std::runtime_error);
}

}  // namespace
}  // namespace assetgen
