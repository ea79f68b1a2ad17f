/*
 * Lays out TextFields and checks their measured sizes, line counts, auto-sizing, alignment,
 * colours and kerning. Several tests also draw the field with snapshot and compare the area found
 * by inkOf with the measured size, so that layout and rendering are held to the same numbers.
 * Positions allow a few pixels of tolerance, because glyph shapes do not fill their measured
 * widths exactly.
 */
#include <gtest/gtest.h>

#include "Ink.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFieldAutoSize.h"
#include "runtime/core/Error.h"

using namespace platform::display;
using displaytest::inkOf;
using displaytest::snapshot;
using runtime::make;
using runtime::Ref;

namespace {

// The format goes in before the text; the kerning test keeps the same order by setting its text
// again after changing the default format.
Ref<TextField> field(const std::string& text, double size = 20,
                     const std::string& font = "Verdana") {
  auto tf = make<TextField>();
  tf->setDefaultTextFormat(make<TextFormat>(font, size, 0x000000));
  tf->setText(text);
  return tf;
}

}  // namespace

TEST(TextField, TextInkStartsInsideTheGutterAndMatchesTheMeasuredSize) {
  auto tf = field("Hello");
  tf->setWidth(200);
  tf->setHeight(40);
  auto ink = inkOf(*snapshot(*tf, 200, 40), 64);
  ASSERT_FALSE(ink.empty());
  // The gutter is two pixels wide; the upper limit of 5 leaves room for the blank space in front
  // of the H.
  EXPECT_GE(ink.x0, 2);
  EXPECT_LE(ink.x0, 5);
  EXPECT_GE(ink.y0, 2);
  EXPECT_NEAR(ink.width(), tf->textWidth(), 4);
  EXPECT_LE(ink.height(), tf->textHeight());
  EXPECT_GT(ink.height(), 10);
}

TEST(TextField, SizeScalesTheTextAndMissingFacesFallBack) {
  double small = field("Wide text", 10)->textWidth();
  double large = field("Wide text", 20)->textWidth();
  EXPECT_NEAR(large / small, 2, 0.15);
  // Exact equality is expected because the unknown name must end up with the same face that
  // Verdana gets here.
  EXPECT_DOUBLE_EQ(field("Wide text", 20, "NoSuchFace")->textWidth(), large);
  EXPECT_GT(field("Wide text", 20, "_typewriter")->textWidth(), 0);
}

TEST(TextField, AutoSizeFitsTheTextPlusTheGutter) {
  // The text is narrower than the 100-pixel box at x 10.
  for (const char* mode :
       {TextFieldAutoSize::LEFT, TextFieldAutoSize::CENTER, TextFieldAutoSize::RIGHT}) {
    auto tf = field("ab");
    tf->setX(10);
    tf->setAutoSize(mode);
    // Two pixels of gutter on either side add 4 to the measured width.
    double w = tf->textWidth() + 4;
    EXPECT_DOUBLE_EQ(tf->width(), w) << mode;
    EXPECT_DOUBLE_EQ(tf->height(), tf->textHeight() + 4) << mode;
    // The box first spans x 10 to 110. Left keeps its left edge, center its middle and right its
    // right edge: a fitted width of 30 would give x 10, 45 and 80.
    double expectedX = std::string(mode) == "left"     ? 10
                       : std::string(mode) == "center" ? 10 + (100 - w) / 2
                                                       : 110 - w;
    EXPECT_DOUBLE_EQ(tf->x(), expectedX) << mode;
  }
  EXPECT_THROW(field("x")->setAutoSize("both"), runtime::Exception);
}

TEST(TextField, WordWrapBreaksAtSpacesWithinTheWidth) {
  auto tf = field("one two three four five six");
  tf->setWidth(80);
  // Without wrapping the text stays on one line, even where it is wider than the box.
  EXPECT_EQ(tf->numLines(), 1);
  tf->setWordWrap(true);
  EXPECT_GT(tf->numLines(), 2);
  // The 80-pixel box less 4 pixels of gutter leaves 76 for the text.
  EXPECT_LE(tf->textWidth(), 76);
  tf->setAutoSize(TextFieldAutoSize::LEFT);
  EXPECT_DOUBLE_EQ(tf->width(), 80);  // a wrapping field grows downwards only
  EXPECT_DOUBLE_EQ(tf->height(), tf->textHeight() + 4);
}

TEST(TextField, LineFeedsMakeLinesAndTextHeightGrowsWithThem) {
  auto one = field("a");
  // A line feed and a carriage return both break the line, giving a, b and c.
  auto three = field("a\nb\rc");
  EXPECT_EQ(three->numLines(), 3);
  EXPECT_NEAR(three->textHeight(), 3 * one->textHeight(), 0.01);
  EXPECT_EQ(field("")->textWidth(), 0);
  EXPECT_EQ(field("")->textHeight(), 0);
}

TEST(TextField, AlignmentMovesTheInk) {
  auto leftInk = [](const char* align) {
    auto tf = field("ab");
    tf->setWidth(200);
    tf->setHeight(30);
    // The eight nulls leave the other properties unset, so the format changes nothing but the
    // alignment.
    tf->setTextFormat(make<TextFormat>(runtime::null, runtime::null, runtime::null, runtime::null,
                                       runtime::null, runtime::null, runtime::null, runtime::null,
                                       align));
    return inkOf(*snapshot(*tf, 200, 30), 64).x0;
  };
  int left = leftInk("left"), center = leftInk("center"), right = leftInk("right");
  EXPECT_LT(left, 8);
  // The middle of the 200-pixel box is 100, so centred text starts half its width before that;
  // right-aligned text ends at 198, inside the gutter.
  EXPECT_NEAR(center, 100 - field("ab")->textWidth() / 2, 3);
  EXPECT_NEAR(right, 198 - field("ab")->textWidth(), 3);
}

TEST(TextField, ColourBackgroundAndFormatRange) {
  auto tf = field("M", 30);
  tf->setTextColor(0xFF0000);
  tf->setBackground(true);
  tf->setBackgroundColor(0x00FF00);
  tf->setWidth(40);
  tf->setHeight(40);
  auto b = snapshot(*tf, 40, 40);
  // The corner lies in the gutter, where no glyph can cover the background.
  EXPECT_EQ(b->getPixel32(0, 0), 0xFF00FF00u);
  bool red = false;
  // One pure red pixel in the row is enough, since pixels on the glyph's edges may be blended with
  // the green.
  for (int x = 0; x < 40; ++x) red |= b->getPixel32(x, 20) == 0xFFFF0000u;
  EXPECT_TRUE(red);
  // The range 0 to 5 runs past the single character of the text.
  EXPECT_THROW(tf->setTextFormat(make<TextFormat>(), 0, 5), runtime::Exception);
}

TEST(TextField, SettingTheSizeResizesTheBoxNotTheScale) {
  auto tf = field("x");
  tf->setWidth(250);
  EXPECT_DOUBLE_EQ(tf->width(), 250);
  EXPECT_DOUBLE_EQ(tf->scaleX(), 1);
}

TEST(TextField, KerningBringsKernedPairsCloser) {
  // "AV" is kerned in the default face; "HH" is not.
  struct Case {
    const char* text;
    bool narrower;
  };
  for (const Case& c : {Case{"AVAVAV", true}, Case{"HHHHHH", false}}) {
    auto plain = field(c.text, 40);
    auto format = make<TextFormat>("Verdana", 40, 0x000000);
    format->setKerning(true);
    auto kerned = field(c.text, 40);
    kerned->setDefaultTextFormat(format);
    kerned->setText(c.text);
    // The margin of 4 pixels keeps a mere rounding difference from passing as kerning.
    if (c.narrower)
      EXPECT_LT(kerned->textWidth(), plain->textWidth() - 4) << c.text;
    else
      EXPECT_DOUBLE_EQ(kerned->textWidth(), plain->textWidth()) << c.text;
    // The ink follows the measure.
    kerned->setWidth(400);
    plain->setWidth(400);
    const int kernedInk = inkOf(*snapshot(*kerned, 400, 60), 64).width();
    const int plainInk = inkOf(*snapshot(*plain, 400, 60), 64).width();
    // The blank space at the outer edges is the same in both drawings, so it cancels out in the
    // difference and the tolerance can be small.
    EXPECT_NEAR(plainInk - kernedInk, plain->textWidth() - kerned->textWidth(), 2) << c.text;
  }
}
