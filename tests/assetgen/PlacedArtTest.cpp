#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/Atlas.h"
#include "core/Palette.h"

namespace {

namespace fs = std::filesystem;

// The colour of one pixel of a picture in a generated atlas, the picture's pixel (x, y) counted in
// its untrimmed frame.
class AtlasPicture {
 public:
  AtlasPicture(const fs::path& atlas, const std::string& name) {
    const assetgen::AtlasFile file = assetgen::readAtlas(fs::path(atlas).replace_extension(".xml"));
    const auto found = std::find_if(file.regions.begin(), file.regions.end(),
                                    [&](const assetgen::AtlasRegion& r) { return r.name == name; });
    EXPECT_NE(found, file.regions.end()) << name << " in " << atlas;
    if (found != file.regions.end()) region_ = *found;
    page_ = cairo_image_surface_create_from_png(atlas.c_str());
    EXPECT_EQ(cairo_surface_status(page_), CAIRO_STATUS_SUCCESS) << atlas;
  }
  ~AtlasPicture() { cairo_surface_destroy(page_); }
  AtlasPicture(const AtlasPicture&) = delete;
  AtlasPicture& operator=(const AtlasPicture&) = delete;

  double fullWidth() const { return region_.fullWidth(); }

  // ARGB, or 0 where the trimmed picture holds nothing.
  uint32_t pixel(double x, double y) const {
    const int px = int(std::floor(x)) - region_.offsetX();
    const int py = int(std::floor(y)) - region_.offsetY();
    if (px < 0 || py < 0 || px >= region_.width || py >= region_.height) return 0;
    const unsigned char* row = cairo_image_surface_get_data(page_) +
                               (region_.y + py) * cairo_image_surface_get_stride(page_);
    return reinterpret_cast<const uint32_t*>(row)[region_.x + px];
  }

 private:
  assetgen::AtlasRegion region_{};
  cairo_surface_t* page_ = nullptr;
};

bool isSkin(uint32_t argb, const assetgen::Color& skin) {
  auto near = [](uint32_t channel, double expected) {
    return std::abs(int(channel & 0xFF) - int(std::lround(expected * 255))) <= 3;
  };
  return argb >> 24 == 0xFF && near(argb >> 16, skin.r) && near(argb >> 8, skin.g) &&
         near(argb, skin.b);
}

// The bee-sting case hangs its stung torso, and at the end the healed one over the bumps, at their
// own size from their top centre, and sticks the body's bumps in at these places: each lies on
// bare skin, in both pictures, for every patient.
TEST(PlacedArt, TheHoneyBodysStingsSitOnSkin) {
  const std::pair<const char*, const char*> patients[] = {
      {"child1", "girl"}, {"child2", "boy"}, {"child3", "afro"}};
  const double stings[][2] = {{-161.54, 122.45}, {-112.5, 150.58}};
  for (const auto& [folder, character] : patients) {
    const fs::path atlas =
        fs::path(ASSETGEN_APP_DIR) / "assets/textures/1x" / folder / "children_parts1.png";
    const assetgen::Color skin = assetgen::characterLook(character).skin;
    for (const char* name : {"body_onhand_dressed", "body_dressed"}) {
      const AtlasPicture body(atlas, name);
      for (const auto& sting : stings) {
        EXPECT_TRUE(isSkin(body.pixel(body.fullWidth() / 2 + sting[0], sting[1]), skin))
            << character << " " << name << " at (" << sting[0] << ", " << sting[1] << ")";
      }
    }
  }
}

// The splinters case hangs the helmet at 0.95 with its top 266 + 14 above the face, the face 85
// above the patient, the patient 70 above the table's centre (256) at 0.75: the screen's top edge
// crosses the helmet picture 117 / 0.95 rows down, and nothing of the helmet lies above that.
TEST(PlacedArt, TheHelmetStartsBelowTheScreensTopEdge) {
  const AtlasPicture helmet(fs::path(ASSETGEN_APP_DIR) / "assets/textures/1x/common/props.png",
                            "helmet");
  const double faceAtTopEdge = -(256 - 70) / 0.75 + 85;
  const double rowAtTopEdge = (faceAtTopEdge + 266 + 14) / 0.95;
  for (int y = 0; y < rowAtTopEdge; ++y) {
    for (int x = 0; x < helmet.fullWidth(); ++x) {
      ASSERT_EQ(helmet.pixel(x, y) >> 24, 0u) << "row " << y << " column " << x;
    }
  }
}

// Every case but the bee stings hangs the third child's top at two thirds from its top centre
// with the back of it ("body_dress2_back") behind, placed alike: below the shoulders (66 body
// units, 99 picture rows down) the back shows nowhere outside the front, so the top has one
// outline.
TEST(PlacedArt, TheThirdChildsTopKeepsOneOutline) {
  const fs::path atlas =
      fs::path(ASSETGEN_APP_DIR) / "assets/textures/1x/child3/children_parts1.png";
  const AtlasPicture front(atlas, "body_dress2");
  const AtlasPicture back(atlas, "body_dress2_back");
  ASSERT_EQ(front.fullWidth(), back.fullWidth());
  int shown = 0;
  for (int y = 99; y < 820; ++y) {
    for (int x = 0; x < back.fullWidth(); ++x) {
      if (back.pixel(x, y) >> 24 != 0 && front.pixel(x, y) >> 24 != 0xFF) {
        if (shown++ == 0) ADD_FAILURE() << "the back shows at row " << y << " column " << x;
      }
    }
  }
  EXPECT_EQ(shown, 0) << "pixels of the back beside the top";
}

}  // namespace
