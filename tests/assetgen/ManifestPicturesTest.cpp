/*
 * Turns manifest text into pictures grouped by atlas name, using a probe shape that records its
 * arguments instead of painting.
 */
#include "art/ManifestPictures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace assetgen::art {
namespace {

std::vector<std::string> names(const std::vector<Picture>& pictures) {
  std::vector<std::string> result;
  for (const Picture& picture : pictures) result.push_back(picture.name);
  return result;
}

TEST(ManifestPictures, NamesClipFramesInPlayOrderAndGroupsByAtlas) {
  ShapeRegistry shapes;
  std::vector<std::pair<int, int>> drawn;  // (frame, frames) per drawing
  // The probe holds a reference to drawn, so drawn must outlive the drawing calls below.
  shapes.add("probe", [&](const ShapeArgs& a) { drawn.emplace_back(a.frame, a.frames); });
  const Manifest manifest = Manifest::parse(
      "still w=4 h=5 shape=probe\n"
      "clip/c w=4 h=4 shape=probe frames=3\n"
      "plaster w=4 h=4 shape=probe frames=2 digits=1 atlas=props\n",
      "m.txt");
  // "tools" is the atlas for entries that name none. Frame numbers have four digits unless the
  // entry sets digits, and an entry without frames keeps its bare name.
  const auto atlases = picturesByAtlas(manifest, shapes, "tools");
  ASSERT_EQ(atlases.size(), 2u);
  EXPECT_EQ(names(atlases.at("tools")),
            (std::vector<std::string>{"still", "clip/c0001", "clip/c0002", "clip/c0003"}));
  EXPECT_EQ(names(atlases.at("props")), (std::vector<std::string>{"plaster1", "plaster2"}));
  EXPECT_EQ(atlases.at("tools")[0].height, 5);
  // A null context is fine here because the probe ignores it.
  for (const Picture& picture : atlases.at("tools")) picture.draw(nullptr, 4, 4);
  // Frames count from 0 though names count from 1: "clip/c0001" draws frame 0 of 3.
  EXPECT_EQ(drawn, (std::vector<std::pair<int, int>>{{0, 1}, {0, 3}, {1, 3}, {2, 3}}));
}

TEST(ManifestPictures, UnknownShapeIsAnError) {
  const Manifest manifest = Manifest::parse("x w=4 h=4 shape=nothing\n", "m.txt");
  EXPECT_THROW(picturesByAtlas(manifest, ShapeRegistry{}, "tools"), std::runtime_error);
}

}  // namespace
}  // namespace assetgen::art
