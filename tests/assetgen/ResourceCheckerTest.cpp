/*
 * Builds a small asset folder under the test temp directory, runs ResourceChecker on it with
 * inventory text written in the test, and compares the returned problem strings with exact lists.
 * The fixture's folder gives no problems for a matching inventory, so the other fixture tests add
 * or overwrite files, or ask for names it lacks, to provoke reports. The last test parses
 * inventory text alone and needs no folder.
 */
#include "check/ResourceChecker.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/Atlas.h"
#include "core/Files.h"

namespace assetgen::check {
namespace {

namespace fs = std::filesystem;

Picture blank(const std::string& name) {
  return {name, 8, 8, [](cairo_t*, int, int) {}};
}

std::vector<Picture> blanks(const std::vector<std::string>& names) {
  std::vector<Picture> pictures;
  for (const std::string& name : names) pictures.push_back(blank(name));
  return pictures;
}

class ResourceCheckerTest : public testing::Test {
 protected:
  void SetUp() override {
    out_ = fs::path(testing::TempDir()) / "checker_test";
    // The directory name is fixed, so files left by an earlier test would otherwise be reported in
    // the next one.
    fs::remove_all(out_);
    writeAtlas(out_, "assets/textures/1x/menu", "children_backs", blanks({"title", "home"}), 64);
    writeAtlas(out_, "assets/textures/1x/common", "tools",
               blanks({"plastersbox/geltonas1", "plastersbox/geltonas2", "star/star0001",
                       "star/star0002", "cup/cup"}),
               64);
    // Both children may hold the same names: a child's set is its own folder joined with common,
    // never the other child's.
    for (const char* child : {"child1", "child2"}) {
      writeAtlas(out_, std::string("assets/textures/1x/") + child, "children_parts1",
                 blanks({"face2", "eyes0001", "eyes0002"}), 64);
    }
    // One byte is no real MP3, yet the folder passes, so the checker does not decode the audio.
    writeFile(out_, "assets/audio/pop sound.mp3", std::string("x"));
  }

  std::vector<std::string> check(const std::string& inventoryText) {
    Inventory inventory;
    // The second argument is the name that problems quote before the line number, as in
    // "inv.txt:2:".
    inventory.parse(inventoryText, "inv.txt");
    return ResourceChecker(out_).check(inventory);
  }

  // A transparent page of the given size in place of the generated one.
  void writePage(const std::string& path, int width, int height) {
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_write_to_png(page, (out_ / "assets/textures/1x" / path).c_str());
    cairo_surface_destroy(page);
  }

  fs::path out_;
};

TEST_F(ResourceCheckerTest, AcceptsAFolderThatHoldsEveryNameOnce) {
  // Frames come in both notations: 0001-0002 is a range that keeps its zeros, while "1 2" lists
  // geltonas1 and geltonas2 one by one.
  EXPECT_EQ(check("menu title\ncommon cup/cup\ncharacter face2\naudio pop sound\n"
                  "file assets/textures/1x/common/tools.xml\n"
                  "sequence common star/star 0001-0002\nsequence common plastersbox/geltonas 1 2\n"
                  "sequence character eyes 0001-0002\n"),
            std::vector<std::string>{});
}

TEST_F(ResourceCheckerTest, ReportsMissingNamesWrongSequencesAndDuplicates) {
  // A second atlas is allowed in common, unlike in menu. Its face2 collides with the one in each
  // child folder, and star0010 adds a frame that the inventory's range does not have.
  writeAtlas(out_, "assets/textures/1x/common", "props", blanks({"face2", "star/star0010"}), 64);
  // The order counts here: duplicates come first, then the inventory's lines in turn. A common
  // line is reported once for each child, because it is looked up in both children's sets.
  const std::vector<std::string> expected{
      "region face2 is duplicated in the child1 set: assets/textures/1x/child1/children_parts1.xml "
      "assets/textures/1x/common/props.xml",
      "region face2 is duplicated in the child2 set: assets/textures/1x/child2/children_parts1.xml "
      "assets/textures/1x/common/props.xml",
      "inv.txt:1: home2 is missing from the menu set",
      "inv.txt:2: title is missing from the child1 set",
      "inv.txt:2: title is missing from the child2 set",
      "inv.txt:3: bang is missing from the audio set",
      "inv.txt:4: prefix star/star in the child1 set gives star/star0001 star/star0002 "
      "star/star0010, expected star/star0001 star/star0002",
      "inv.txt:4: prefix star/star in the child2 set gives star/star0001 star/star0002 "
      "star/star0010, expected star/star0001 star/star0002",
  };
  EXPECT_EQ(check("menu home2\ncommon title\naudio bang\nsequence common star/star 0001-0002\n"),
            expected);
}

TEST_F(ResourceCheckerTest, ReportsFilesTheGameCannotLoadAndBadAtlases) {
  writeFile(out_, "assets/audio/README", std::string("x"));
  writeFile(out_, "assets/audio/beep.wav", std::string("x"));
  writeFile(out_, "assets/textures/1x/common/face2.png", std::string("x"));
  writeFile(out_, "assets/textures/1x/menu/extra.xml",
            std::string("<TextureAtlas imagePath=\"Extra.png\"/>"));
  // Pages of any size within the limit serve; frames must hold their trimmed regions.
  writePage("common/tools.png", 60, 40);
  // Only the width of 2100 breaks the limit of 2048.
  writePage("common/props.png", 2100, 8);
  writeFile(out_, "assets/textures/1x/common/props.xml",
            std::string("<TextureAtlas imagePath='props.png'/>"));
  // On the 60 x 40 page, a ends at y 4 and b starts at 5, a gap of 1 px. Region c is 80 long and
  // fits neither way round. Region d starts 3 px into a frame 6 wide, and 3 + 4 is 7. Region f is
  // the valid one: 2 + 4 and 1 + 4 both stay within 8.
  writeFile(out_, "assets/textures/1x/common/tools.xml",
            std::string("<TextureAtlas imagePath='tools.png'>"
                        "<SubTexture name='a' x='0' y='0' width='4' height='4'/>"
                        "<SubTexture name='b' x='0' y='5' width='4' height='4'/>"
                        "<SubTexture name='c' x='0' y='20' width='80' height='4' rotated='true'/>"
                        "<SubTexture name='d' x='10' y='0' width='4' height='4' frameX='-3' "
                        "frameY='0' frameWidth='6' frameHeight='4'/>"
                        "<SubTexture name='e' x='20' y='0' width='4' height='4' frameWidth='9'/>"
                        "<SubTexture name='f' x='30' y='0' width='4' height='4' frameX='-2' "
                        "frameY='-1' frameWidth='8' frameHeight='8'/>"
                        "</TextureAtlas>"));
  auto problems = check("");
  // Sorting frees the test from the order in which folders are visited. The expected list must be
  // in byte order too, so README precedes beep.wav.
  std::sort(problems.begin(), problems.end());
  const std::vector<std::string> expected{
      "assets/audio/README: no file of this kind may be in assets/audio",
      "assets/audio/beep.wav: no file of this kind may be in assets/audio",
      "assets/textures/1x/common/face2.png: loose picture, not an atlas page",
      "assets/textures/1x/common/props.xml: page is 2100x8, larger than 2048 a side",
      "assets/textures/1x/common/tools.xml: region c is rotated, which the game cannot draw",
      "assets/textures/1x/common/tools.xml: region c lies outside its page",
      "assets/textures/1x/common/tools.xml: region d does not lie inside its frame",
      "assets/textures/1x/common/tools.xml: region e does not lie inside its frame",
      "assets/textures/1x/common/tools.xml: regions a and b are closer than 2 px",
      "assets/textures/1x/menu must hold exactly one atlas, holds 2",
      "assets/textures/1x/menu/extra.xml: imagePath \"Extra.png\" must be \"extra.png\"",
      "assets/textures/1x/menu/extra.xml: its page extra.png is missing or not a PNG",
  };
  EXPECT_EQ(problems, expected);
}

TEST(Inventory, ReadsNamesWithBlanksExpandsFrameRangesAndRejectsMalformedLines) {
  Inventory inventory;
  // The prefix sick goes before each frame, and the range keeps the text and zeros ahead of its
  // number. For the audio line, blanks around the name are dropped and those inside it stay.
  inventory.parse("sequence character sick eye0001-eye0003 x\naudio  paimti servetele mix2 \n",
                  "i.txt");
  ASSERT_EQ(inventory.sequences().size(), 1u);
  EXPECT_EQ(inventory.sequences()[0].frames,
            (std::vector<std::string>{"sickeye0001", "sickeye0002", "sickeye0003", "sickx"}));
  EXPECT_EQ(inventory.names().at(0).name, "paimti servetele mix2");
  // A range that runs backwards is an error, not an empty sequence.
  EXPECT_THROW(inventory.parse("sequence common p 0003-0001\n", "i.txt"), std::runtime_error);
  EXPECT_THROW(inventory.parse("shelf a\n", "i.txt"), std::runtime_error);
}

}  // namespace
}  // namespace assetgen::check
