/*
 * Checks how bitmap fonts are read from XML and how they place glyphs. No GPU is involved: the
 * textures are made without a base, since only metrics and positions are examined. One half uses a
 * tiny font with round numbers, so that expected positions can be worked out by hand, and feeds it
 * through a table of layout cases. The other half looks at the built-in mini font, first its raw
 * document and then the font parsed from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/text/BitmapFont.h"
#include "engine/text/MiniBitmapFont.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/TextureSmoothing.h"
#include "runtime/core/Error.h"
#include "runtime/formats/XMLList.h"

namespace {

using engine::text::BitmapFont;
using engine::text::MiniBitmapFont;
using runtime::make;
using runtime::Ref;

// A font of size 10, line height 10: "A" and "B" 8 wide advancing 10, a blank of no pixels
// advancing 5, "V" kerned by -3 after "A".
Ref<BitmapFont> testFont(const std::string& smooth = "1") {
  auto texture = make<engine::textures::ConcreteTexture>(nullptr, "bgra", 64, 64, false, true);
  // The second kerning names character 99, which has no glyph here, so reading the font has to
  // pass over it.
  return make<BitmapFont>(
      texture,
      runtime::XML::parse(
          "<font><info face='test' size='10' smooth='" + smooth +
          "'/><common lineHeight='10' base='8'/><chars>"
          "<char id='65' x='0' y='0' width='8' height='8' xoffset='0' yoffset='1' xadvance='10'/>"
          "<char id='66' x='10' y='0' width='8' height='8' xoffset='0' yoffset='1' xadvance='10'/>"
          "<char id='86' x='20' y='0' width='8' height='8' xoffset='0' yoffset='1' xadvance='10'/>"
          "<char id='32' x='0' y='0' width='0' height='0' xoffset='0' yoffset='0' xadvance='5'/>"
          "</chars><kernings><kerning first='65' second='86' amount='-3'/>"
          "<kerning first='65' second='99' amount='-3'/></kernings></font>"));
}

struct Placed {
  int id;
  double x, y;
  // Exact comparison of doubles works because the layout cases run at scale 1 with whole-number
  // metrics.
  bool operator==(const Placed&) const = default;
};

// Lays the text out from the top with kerning on and keeps just id and position. A negative font
// size is a multiple of the font's own size, so the default of -1 means size 10 for the test font.
std::vector<Placed> layout(BitmapFont& font, double width, double height, const std::string& text,
                           const std::string& hAlign = "left", bool autoScale = false,
                           double fontSize = -1) {
  std::vector<Placed> placed;
  for (const auto& l :
       font.arrangeChars(width, height, text, fontSize, hAlign, "top", autoScale, true)) {
    placed.push_back({l.bitmapChar->charID(), l.x, l.y});
  }
  return placed;
}

TEST(BitmapFontTest, ReadsMetricsSmoothingAndKerning) {
  auto font = testFont("0");
  EXPECT_EQ(font->name(), "test");
  EXPECT_EQ(font->lineHeight(), 10);
  EXPECT_EQ(font->smoothing(), engine::textures::TextureSmoothing::NONE);
  EXPECT_EQ(testFont()->smoothing(), engine::textures::TextureSmoothing::BILINEAR);
  // The kerning is stored with the second character and looked up by the first: "V" is asked what
  // applies after "A".
  EXPECT_EQ(font->getChar(86)->getKerning(65), -3);
  EXPECT_EQ(font->getChar(99), nullptr);
}

struct LayoutCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique in the table.
  const char* name;
  double width, height;
  std::string text;
  std::string hAlign;
  std::vector<Placed> expected;
};

class BitmapFontLayout : public testing::TestWithParam<LayoutCase> {};

// Lines start 10 apart and every glyph of the test font that is drawn sits 1 lower, which gives
// the y values 1, 11 and 21 in the table.
TEST_P(BitmapFontLayout, PlacesGlyphs) {
  const LayoutCase& c = GetParam();
  auto font = testFont();
  EXPECT_EQ(layout(*font, c.width, c.height, c.text, c.hAlign), c.expected);
}

// In "AVB" the "V" lands at 10 - 3 = 7 and "B" at 7 + 10 = 17. In "A B" the "B" would span 15 to
// 23 in a width of 20, so it wraps at the blank; in "ABA" the last glyph would span 20 to 28 in a
// width of 25 and wraps although no blank is there. A height of 25 holds two lines, as a third
// needs 30. Centring uses the advance: (13 - 10) / 2 = 1.5 is cut to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapFontLayout,
    testing::Values(
        LayoutCase{"Empty", 100, 100, "", "left", {}},
        LayoutCase{
            "KerningMovesTheRest", 100, 100, "AVB", "left", {{65, 0, 1}, {86, 7, 1}, {66, 17, 1}}},
        LayoutCase{
            "BlankEndsTheLineAndIsNotDrawn", 20, 100, "A B", "left", {{65, 0, 1}, {66, 0, 11}}},
        LayoutCase{"LongWordBreaksBeforeTheOverflow",
                   25,
                   100,
                   "ABA",
                   "left",
                   {{65, 0, 1}, {66, 10, 1}, {65, 0, 11}}},
        LayoutCase{"NewlinesGiveEmptyLinesAndMissingCharsNoSpace",
                   100,
                   100,
                   "A\n\nBx",
                   "left",
                   {{65, 0, 1}, {66, 0, 21}}},
        LayoutCase{
            "NoFurtherLineWithoutRoom", 20, 25, "A\nB\nA", "left", {{65, 0, 1}, {66, 0, 11}}},
        LayoutCase{"CenterUsesIntegerOffsets", 13, 100, "A", "center", {{65, 1, 1}}},
        LayoutCase{"TooLowForOneLine", 100, 9, "A", "left", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapFontTest, AutoScaleShrinksUntilTheTextFits) {
  auto font = testFont();
  // At size 10 "AB" needs 18 points on one line; a box 9 wide and one line high fits it at 5.
  const auto& placed = font->arrangeChars(9, 10, "AB", 10, "left", "top", true, true);
  ASSERT_EQ(placed.size(), 2u);
  // Size 5 over the font's size 10 gives 0.5, and 18 * 0.5 = 9 just fills the box. The advance of
  // "A" shrinks alike, which puts "B" at 5.
  EXPECT_EQ(placed[0].scale, 0.5);
  EXPECT_EQ(placed[1].x, 5);
  // A size of -2 means twice the font's own size.
  EXPECT_EQ(font->arrangeChars(100, 100, "A", -2, "left", "top")[0].scale, 2);
}

TEST(MiniBitmapFontTest, PixelsAndDocument) {
  auto pixels = MiniBitmapFont::pixels();
  // 128 * 64 pixels of four bytes each.
  EXPECT_EQ(pixels->length(), 32768u);
  // Both calls must hand out the same document, not an equal one.
  EXPECT_EQ(MiniBitmapFont::xml(), MiniBitmapFont::xml());
  const runtime::XML& xml = *MiniBitmapFont::xml();
  auto chars = xml.elements("chars")->at(0)->elements("char");
  EXPECT_EQ(chars->length(), 191u);
  auto font = make<BitmapFont>(
      make<engine::textures::ConcreteTexture>(nullptr, "bgra", 128, 64, false, true),
      MiniBitmapFont::xml());
  EXPECT_EQ(font->name(), "mini");
  EXPECT_EQ(font->size(), 8);
  EXPECT_EQ(font->baseline(), 7);
  EXPECT_EQ(font->getChar(32)->xAdvance(), 3);
  EXPECT_EQ(font->getChar(32)->width(), 0);
  EXPECT_NE(font->getChar(8364), nullptr);
  // Code 127 has no glyph, so the character codes in the document are not one unbroken run.
  EXPECT_EQ(font->getChar(127), nullptr);
  EXPECT_EQ(font->smoothing(), engine::textures::TextureSmoothing::NONE);
}

TEST(MiniBitmapFontTest, GlyphCellsAndMetricsFollowTheFontsLayout) {
  struct Cell {
    int id, x, y, width, height, xOffset, yOffset, xAdvance;
  };
  const runtime::XML& xml = *MiniBitmapFont::xml();
  auto chars = xml.elements("chars")->at(0)->elements("char");
  std::map<int, Cell> cells;
  std::set<int> rows;
  int widestAdvance = 0;
  // std::stoi throws on an attribute without a number, so a damaged entry fails the test instead
  // of counting as zero.
  for (uint32_t i = 0; i < chars->length(); ++i) {
    auto attr = [&](const char* name) { return std::stoi(chars->at(i)->attribute(name)); };
    Cell cell{attr("id"),     attr("x"),       attr("y"),       attr("width"),
              attr("height"), attr("xoffset"), attr("yoffset"), attr("xadvance")};
    cells[cell.id] = cell;
    rows.insert(cell.y);
    widestAdvance = std::max(widestAdvance, cell.xAdvance);
  }
  // The glyphs are packed in nine rows; the set holds each distinct top edge once.
  EXPECT_EQ(rows, (std::set<int>{1, 11, 19, 27, 33, 39, 45, 51, 56}));
  EXPECT_EQ(widestAdvance, 10);
  for (const Cell& c : {Cell{32, 6, 56, 0, 0, 0, 127, 3}, Cell{33, 37, 45, 1, 5, 1, 2, 3},
                        Cell{46, 97, 51, 1, 1, 0, 6, 2}, Cell{65, 72, 27, 5, 5, 0, 2, 6},
                        Cell{87, 20, 27, 7, 5, 0, 2, 8}, Cell{103, 54, 19, 4, 6, 0, 3, 5},
                        Cell{106, 13, 19, 2, 7, 0, 2, 3}, Cell{195, 1, 1, 5, 9, 0, -2, 6},
                        Cell{8364, 65, 27, 6, 5, 0, 2, 7}}) {
    // Using at() makes a missing glyph throw, where operator[] would quietly add an empty cell.
    const Cell& got = cells.at(c.id);
    // Cell has no equality operator. Comparing vectors also lets a failure print all seven
    // numbers.
    EXPECT_EQ(std::vector<int>(
                  {got.x, got.y, got.width, got.height, got.xOffset, got.yOffset, got.xAdvance}),
              std::vector<int>({c.x, c.y, c.width, c.height, c.xOffset, c.yOffset, c.xAdvance}))
        << c.id;
  }
  // Capitals and digits stand five pixels high on the base line, lower case four.
  for (int id : {'B', 'Z', '0', '9'}) EXPECT_EQ(cells.at(id).yOffset + cells.at(id).height, 7);
  for (int id : {'a', 'm', 'z'}) EXPECT_EQ(cells.at(id).height, 4) << char(id);
  // Measured text: "Wa." advances 8 + 5 + 2.
  auto font = make<BitmapFont>(
      make<engine::textures::ConcreteTexture>(nullptr, "bgra", 128, 64, false, true),
      MiniBitmapFont::xml());
  // The blank adds its advance of 3, so the last "W" starts at 18. Size 8 is the font's own, so
  // nothing is scaled.
  EXPECT_EQ(layout(*font, 100, 20, "Wa. W", "left", false, 8).back().x, 8 + 5 + 2 + 3);
}

}  // namespace
