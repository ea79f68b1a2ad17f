#include "core/Atlas.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Draw.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

Picture solid(const std::string& name, int w, int h, Color color) {
  return {name, w, h, [color](cairo_t* cr, int, int) {
            // Paints far beyond its own rectangle: the region clip must contain it.
            cairo_rectangle(cr, -50, -50, 500, 500);
            draw::setColor(cr, color);
            cairo_fill(cr);
          }};
}

uint32_t pixelAt(cairo_surface_t* page, int x, int y) {
  const auto* row = cairo_image_surface_get_data(page) + y * cairo_image_surface_get_stride(page);
  return reinterpret_cast<const uint32_t*>(row)[x];
}

TEST(Atlas, WritesAPageAndXmlWhoseRegionsHoldEachPictureAlone) {
  const fs::path dir = fs::path(testing::TempDir()) / "atlas_test";
  fs::remove_all(dir);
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
  EXPECT_EQ(pixelAt(page, red.x + red.width - 1, red.y + red.height - 1), 0xFFFF0000u);
  EXPECT_EQ(pixelAt(page, red.x + red.width + 1, red.y), 0u) << "padding stays transparent";
  cairo_surface_destroy(page);
}

TEST(Atlas, RefusesDuplicateEmptyOrOversizedPictures) {
  const fs::path dir = fs::path(testing::TempDir()) / "atlas_bad";
  const Color c{};
  EXPECT_THROW(writeAtlas(dir, "f", "a", {solid("x", 4, 4, c), solid("x", 4, 4, c)}, 64),
               std::runtime_error);
  EXPECT_THROW(writeAtlas(dir, "f", "a", {solid("x", 0, 4, c)}, 64), std::runtime_error);
  EXPECT_THROW(writeAtlas(dir, "f", "a", {solid("x", 65, 4, c)}, 64), std::runtime_error);
}

}  // namespace
}  // namespace assetgen
