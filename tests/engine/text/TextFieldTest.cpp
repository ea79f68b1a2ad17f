/*
 * Checks the text field in its two forms: text in a platform font, rendered into a texture and
 * shown as an image, and text in a bitmap font, composed as a quad batch. A setter can leave the
 * field out of date, and asking for its text bounds brings it up to date, which many cases use to
 * force a rebuild. Expected sizes come from measuring the same text with the platform's own field,
 * so they do not depend on fixed glyph widths. Further cases draw the stage and look at pixels,
 * for borders, buttons, glow filters and a lost context.
 */
#include "engine/text/TextField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextFieldAutoSize.h"
#include "engine/textures/Texture.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFormat.h"
#include "platform/filters/GlowFilter.h"
#include "runtime/core/Array.h"
#include "runtime/core/Error.h"
#include "runtime/formats/XML.h"
#include "testkit/EngineFixture.h"
#include "testkit/ErrorOf.h"

namespace {

using engine::display::DisplayObjectContainer;
using engine::display::Image;
using engine::display::Quad;
using engine::text::TextField;
using engine::textures::Texture;
using platform::geom::Rectangle;
using runtime::make;
using runtime::Ref;
using testkit::describedErrorOf;

// The size the platform gives `text` at `size` pixels, unwrapped and, as the engine's fields
// draw by default, kerned.
std::pair<double, double> measured(const std::string& text, double size, bool kerning = true) {
  auto field = make<platform::display::TextField>();
  auto format = make<platform::display::TextFormat>("Verdana", size);
  format->setKerning(kerning);
  // The default format applies to text set after it, so it has to come before setText.
  field->setDefaultTextFormat(format);
  field->setWordWrap(true);
  // Far wider than any text measured here, so wrapping is on but the text stays on one line.
  field->setWidth(100000);
  field->setText(text);
  return {field->textWidth(), field->textHeight()};
}

class TextFieldTest : public testkit::EngineFixture {
 protected:
  // The texture the field's rendered text shows, after bringing the field up to date.
  static Texture* shownTexture(TextField& field) {
    // Asking for the bounds runs a pending rebuild. Without it the children could still be those
    // of the earlier state.
    field.textBounds();
    for (int i = 0; i < field.numChildren(); ++i) {
      if (auto* image = dynamic_cast<Image*>(field.getChildAt(i))) return image->texture();
    }
    // A field in a bitmap font has no image child, so null tells the two forms apart.
    return nullptr;
  }
  // Pixels in the rectangle that are brighter than `level` in any channel.
  static int litPixels(const std::vector<uint8_t>& bgra, int x0, int y0, int x1, int y1,
                       int level = 100) {
    int lit = 0;
    // The right and lower edges are exclusive, so 0, 0, 64, 64 covers 64 by 64 pixels.
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Rgb p = pixel(bgra, x, y);
        if (p[0] > level || p[1] > level || p[2] > level) ++lit;
      }
    }
    return lit;
  }
};

TEST_F(TextFieldTest, TextInAPlatformFontIsDrawnIntoAnImage) {
  auto field = make<TextField>(100, 20, "");
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(field->fontName(), "Verdana");
  EXPECT_EQ(field->width(), 100);
  // Even an empty text gets its image.
  ASSERT_NE(shownTexture(*field), nullptr);
  // Child 0 is the hit area and child 1 the image, which must leave touches to the hit area.
  EXPECT_FALSE(field->getChildAt(1)->touchable());
  // Sizes are cut to whole pixels, at least one each way.
  struct SizeCase {
    double set, shown;
  };
  // 100.3 is cut to 100, while 0.4 would be cut to 0 and is raised to 1. The field and its texture
  // have to agree on the result.
  for (const SizeCase& c :
       {SizeCase{100.3, 100}, SizeCase{0.4, 1}, SizeCase{7, 7}, SizeCase{29, 29}}) {
    field->setWidth(c.set);
    field->setHeight(c.set);
    EXPECT_DOUBLE_EQ(field->width(), c.shown) << c.set;
    EXPECT_DOUBLE_EQ(field->height(), c.shown) << c.set;
    EXPECT_DOUBLE_EQ(shownTexture(*field)->width(), c.shown) << c.set;
  }
  // Switching to a bitmap font and back swaps the image for a quad batch and again.
  field->setFontName("mini");
  EXPECT_EQ(shownTexture(*field), nullptr);
  // The quad batch takes the place of the image beside the hit area, so the count stays at two.
  EXPECT_EQ(field->numChildren(), 2);
  field->setFontName("Verdana");
  EXPECT_NE(shownTexture(*field), nullptr);
  EXPECT_EQ(field->numChildren(), 2);
}

TEST_F(TextFieldTest, AutoSizeFollowsTheMeasuredText) {
  const auto [textWidth, textHeight] = measured("Hello there", 12);
  // "AV" kerns in the platform's face and, by -3, in this bitmap font of the fields' size 12:
  // "A" and "V" 8 wide advancing 10, so the right edge of "AV" is at 15 kerned and 18 not.
  TextField::registerBitmapFont(make<engine::text::BitmapFont>(
      Texture::fromColor(32, 16),
      runtime::XML::parse(
          "<font><info face='kerned' size='12'/><common lineHeight='12'/><chars>"
          "<char id='65' x='0' y='0' width='8' height='8' xoffset='0' yoffset='1' "
          "xadvance='10'/>"
          "<char id='86' x='10' y='0' width='8' height='8' xoffset='0' yoffset='1' "
          "xadvance='10'/></chars>"
          "<kernings><kerning first='65' second='86' amount='-3'/></kernings></font>")));
  const double kernedAV = measured("AVAVAV", 12).first,
               plainAV = measured("AVAVAV", 12, false).first;
  // If kerning did not change the rounded width, the two "AVAVAV" cases below would expect the
  // same value and prove nothing.
  ASSERT_LT(std::ceil(kernedAV + 5), std::ceil(plainAV + 5));
  struct AutoSizeCase {
    const char* mode;
    std::string text, font;
    bool kerning;
    double width, height;
  };
  // A direction without auto size keeps the 200 or 40 given at construction. Rendered text gets 5
  // added to its width and 4 to its height before rounding up, while the bitmap font's width is
  // the bare right edge of the glyphs.
  for (const AutoSizeCase& c : {
           AutoSizeCase{"horizontal", "Hello there", "Verdana", true, std::ceil(textWidth + 5), 40},
           AutoSizeCase{"vertical", "Hello there", "Verdana", true, 200, std::ceil(textHeight + 4)},
           AutoSizeCase{"bothDirections", "Hello there", "Verdana", true, std::ceil(textWidth + 5),
                        std::ceil(textHeight + 4)},
           AutoSizeCase{"horizontal", "AVAVAV", "Verdana", true, std::ceil(kernedAV + 5), 40},
           AutoSizeCase{"horizontal", "AVAVAV", "Verdana", false, std::ceil(plainAV + 5), 40},
           AutoSizeCase{"horizontal", "AV", "kerned", true, 15, 40},
           AutoSizeCase{"horizontal", "AV", "kerned", false, 18, 40},
       }) {
    auto field = make<TextField>(200, 40, c.text, c.font);
    field->setKerning(c.kerning);
    field->setAutoSize(c.mode);
    // The inner parentheses make a std::string first; adding two plain character pointers would
    // not compile.
    const std::string label = c.mode + (" " + c.text) + (c.kerning ? " kerned" : " plain");
    EXPECT_DOUBLE_EQ(field->width(), c.width) << label;
    EXPECT_DOUBLE_EQ(field->height(), c.height) << label;
  }
  // Fonts are registered by name for all fields, so this one must not stay behind for later tests.
  TextField::unregisterBitmapFont("kerned");
  // Horizontally auto-sized text is drawn left-aligned, 2 pixels in.
  auto field = make<TextField>(10, 40, "Hello there");
  field->setAutoSize(engine::text::TextFieldAutoSize::HORIZONTAL);
  Ref<Rectangle> bounds = field->textBounds();
  EXPECT_EQ(bounds->x, 2);
  EXPECT_EQ(bounds->width, textWidth);
  EXPECT_EQ(describedErrorOf([] { engine::text::TextFieldAutoSize(); }),
            "AbstractClassError: Cannot instantiate abstract class");
}

TEST_F(TextFieldTest, AutoScaleShrinksToFitButNotBelowFivePixels) {
  auto field = make<TextField>(60, 20, "Hello there", "Verdana", 30);
  field->setAutoScale(true);
  Ref<Rectangle> bounds = field->textBounds();
  // The room for text is the field less 2 pixels on each side: 60 - 4 = 56 wide and 20 - 4 = 16
  // high.
  EXPECT_LE(bounds->width, 56);
  EXPECT_LE(bounds->height, 16);
  // Guards against passing with a text that was shrunk away or never drawn.
  EXPECT_GT(bounds->width, 0);
  // Starting at 4 pixels the text is left as it is, too high for the field or not.
  auto tiny = make<TextField>(400, 6, "Hello there", "Verdana", 4);
  tiny->setAutoScale(true);
  EXPECT_EQ(tiny->textBounds()->height, measured("Hello there", 4).second);
  // A field 6 high leaves 6 - 4 = 2 for text, so a greater height shows that the text really
  // overflows and was still not scaled.
  EXPECT_GT(tiny->textBounds()->height, 2);
}

TEST_F(TextFieldTest, TextBoundsAreCopiesInBothWays) {
  auto rendered = make<TextField>(100, 30, "Hi");
  const auto [textWidth, textHeight] = measured("Hi", 12);
  Ref<Rectangle> bounds = rendered->textBounds();
  // Both alignments default to center, so half of the free space lies before the text.
  EXPECT_EQ(bounds->x, (100 - textWidth) / 2);
  EXPECT_EQ(bounds->y, (30 - textHeight) / 2);
  bounds->x = 77;
  // Had the field handed out its own rectangle, the 77 written above would show up here.
  EXPECT_NE(rendered->textBounds()->x, 77);

  // A bitmap-font field without auto size measures its quad batch on demand.
  auto composed = make<TextField>(100, 30, "Hi", "mini", 8);
  composed->setHAlign("left");
  // Left and top alignment remove the centring, so the glyphs are expected to begin at x = 0.
  composed->setVAlign("top");
  Ref<Rectangle> glyphs = composed->textBounds();
  EXPECT_EQ(glyphs->x, 0);
  EXPECT_GT(glyphs->width, 0);
  glyphs->width = 500;
  EXPECT_NE(composed->textBounds()->width, 500);
}

TEST_F(TextFieldTest, MisuseIsRefusedAndLeavesTheFieldAsItWas) {
  auto field = make<TextField>(100, 30, "Hi");
  struct AlignCase {
    std::function<void()> set;
    const char* error;
  };
  // "top" and "left" are valid words for the other direction, and "Center" differs only in case;
  // all three have to be refused.
  for (const AlignCase& c :
       {AlignCase{[&] { field->setHAlign("top"); }, "ArgumentError: Invalid horizontal align: top"},
        AlignCase{[&] { field->setVAlign("left"); }, "ArgumentError: Invalid vertical align: left"},
        AlignCase{[&] { field->setHAlign("Center"); },
                  "ArgumentError: Invalid horizontal align: Center"}}) {
    EXPECT_EQ(describedErrorOf(c.set), c.error);
  }
  EXPECT_EQ(field->hAlign(), "center");
  EXPECT_EQ(field->vAlign(), "center");

  // Native filters are kept as a copy on rendered text and refused on a bitmap font.
  auto filters = make<runtime::Array>(std::vector<runtime::Value>{1, 2});
  field->setNativeFilters(filters);
  EXPECT_NE(field->nativeFilters(), filters);
  EXPECT_EQ(field->nativeFilters()->length(), 2u);
  auto mini = make<TextField>(100, 30, "Hi", "mini");
  EXPECT_EQ(describedErrorOf([&] { mini->setNativeFilters(filters); }),
            "Error: The TextField.nativeFilters property cannot be used on Bitmap fonts.");
  // The refused call must not have stored the filters.
  EXPECT_EQ(mini->nativeFilters(), nullptr);
}

TEST_F(TextFieldTest, MoreGlyphsThanTheLimitKeepTheFieldOutOfDate) {
  // One glyph over the limit. "A" advances 6 at size 8, so 8193 of them take 49158 and fit on one
  // line of 60000; the glyph count alone causes the error.
  auto field = make<TextField>(60000, 10, std::string(8193, 'A'), "mini", 8);
  const char* error = "ArgumentError: Bitmap Font text is limited to 8192 characters.";
  EXPECT_EQ(describedErrorOf([&] { field->textBounds(); }), error);
  // The second call must fail as well: a rebuild that threw may not mark the field as up to date.
  EXPECT_EQ(describedErrorOf([&] { field->textBounds(); }), error);
  // Exactly the limit is allowed, and the field recovers once its text is acceptable.
  field->setText(std::string(8192, 'A'));
  EXPECT_EQ(describedErrorOf([&] { field->textBounds(); }), "none");
}

TEST_F(TextFieldTest, OnlyAChangedValueCausesARebuild) {
  auto field = make<TextField>(100, 30, "Hi");
  Texture* built = shownTexture(*field);
  // These four calls set what the field already has, so the texture must stay the very same
  // object.
  field->setText("Hi");
  field->setColor(0);
  field->setBold(false);
  field->setHAlign("center");
  EXPECT_EQ(shownTexture(*field), built);
  // Width and height rebuild even when unchanged; each rebuild makes a new texture.
  field->setWidth(100);
  Texture* resized = shownTexture(*field);
  EXPECT_NE(resized, built);
  field->setItalic(true);
  EXPECT_NE(shownTexture(*field), resized);
}

TEST_F(TextFieldTest, BorderLinesFollowSizeAndColour) {
  auto field = make<TextField>(40, 20, "", "Verdana", 12, 0xFF0000);
  field->setBorder(true);
  // Switching the border on twice must not add a second one: the counts below stay at two children
  // and four lines.
  field->setBorder(true);
  // The text has not been rendered yet, so the children are the hit area and the border.
  ASSERT_EQ(field->numChildren(), 2);
  auto* border = static_cast<DisplayObjectContainer*>(field->getChildAt(1));
  ASSERT_EQ(border->numChildren(), 4);
  field->setX(10);
  field->setY(10);
  root().addChild(field.get());
  std::vector<uint8_t> red = drawStage();
  // The field covers x from 10 to 49 and y from 10 to 29. The points are its top left corner and
  // one each on the right, bottom and left lines.
  for (auto [x, y] : {std::pair{10, 10}, {49, 15}, {30, 29}, {10, 25}}) {
    expectNear(pixel(red, x, y), {255, 0, 0});
  }
  expectNear(pixel(red, 30, 20), {0, 0, 0});
  field->setColor(0x00FF00);
  field->setWidth(30);
  std::vector<uint8_t> green = drawStage();
  // With a width of 30 the right line moves to x = 10 + 30 - 1 = 39, and nothing may remain at the
  // old 49.
  expectNear(pixel(green, 39, 15), {0, 255, 0});
  expectNear(pixel(green, 49, 15), {0, 0, 0});
  // The pointer was taken before the resize, so the border has to be adjusted in place, not
  // replaced. Its first line runs the full width.
  EXPECT_EQ(static_cast<Quad*>(border->getChildAt(0))->width(), 30);
  field->setBorder(false);
  EXPECT_FALSE(field->border());
  EXPECT_EQ(field->numChildren(), 2);  // the hit area and the text image
}

TEST_F(TextFieldTest, ALabelledButtonDrawsItsTextInThePlatformFont) {
  auto button = make<engine::display::Button>(Texture::fromColor(64, 32, 0xFF203080, false, 1),
                                              "Go", nullptr);
  button->setFontColor(0xFFFFFF);
  button->setFontSize(20);
  button->setY(16);
  root().addChild(button.get());
  std::vector<uint8_t> pixels = drawStage();
  // White strokes in the middle of the button, the button's blue around them.
  EXPECT_GT(litPixels(pixels, 16, 16, 48, 48, 200), 20);
  // The level of 200 above lies well over the button's strongest channel, 0x80 = 128, so its
  // background is not counted as text. The button starts at y = 16: this point is on it, the next
  // one above it.
  expectNear(pixel(pixels, 2, 18), {0x20, 0x30, 0x80});
  expectNear(pixel(pixels, 2, 8), {0, 0, 0});
}

TEST_F(TextFieldTest, ALostContextDrawsTheTextAgain) {
  auto field = make<TextField>(64, 64, "Tx", "Verdana", 30, 0xFFFFFF);
  root().addChild(field.get());
  const std::vector<uint8_t> before = drawStage();
  EXPECT_GT(litPixels(before, 0, 0, 64, 64), 40);
  // Kept for comparing addresses only; a different pointer shows that a new context has arrived.
  auto* lost = engine_->instanceContext();
  stage3D_->loseContext();
  runUntil([&] { return engine_->instanceContext() != lost; });
  ASSERT_NE(engine_->instanceContext(), lost);
  // Texture contents are lost with the old context, so an identical picture means that the text
  // was rendered and uploaded again.
  EXPECT_EQ(drawStage(), before);
}

}  // namespace

// Red text has no green of its own, so green pixels can only come from the glow. Counting them
// before, during and after shows that setting the filters and clearing them with null both cause
// the text to be rendered again.
TEST_F(TextFieldTest, NativeFiltersAreDrawnWithTheRenderedText) {
  auto field = make<TextField>(100, 40, "Hi", "Verdana", 24, 0xFF0000);
  root().addChild(field.get());
  auto greenPixels = [&] {
    std::vector<uint8_t> picture = drawStage();
    int green = 0;
    for (int y = 0; y < 40; ++y) {
      // The comparison adds 1 for each pixel whose green channel is above 100.
      for (int x = 0; x < 100; ++x) green += pixel(picture, x, y)[1] > 100;
    }
    return green;
  };
  EXPECT_EQ(greenPixels(), 0);
  field->setNativeFilters(make<runtime::Array>(
      std::vector<runtime::Value>{make<platform::filters::GlowFilter>(0x00FF00, 1, 6, 6, 3)}));
  EXPECT_GT(greenPixels(), 100);
  field->setNativeFilters(nullptr);
  EXPECT_EQ(greenPixels(), 0);
}
