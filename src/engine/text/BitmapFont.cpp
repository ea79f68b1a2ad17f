/*
 * Loads glyph metrics from font XML and turns text into positioned glyphs, either as a sprite of
 * images or as quads in a batch. Both outputs go through `arrangeChars`, which has `placeChars`
 * break the text into lines, retries at smaller sizes if asked, then aligns and scales. Line
 * breaking works in the font's own units; only the final positions are scaled to the requested
 * size. The line and result lists are members reused by every layout, so a returned list holds
 * only until the next call.
 */
#include "engine/text/BitmapFont.h"

#include <cmath>

#include "engine/display/Image.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/text/MiniBitmapFont.h"
#include "engine/textures/TextureSmoothing.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"
#include "runtime/core/Trace.h"
#include "runtime/formats/XMLList.h"

namespace engine::text {

using platform::geom::Rectangle;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(BitmapFont, "engine.text::BitmapFont",
                     c.accessor("name", &BitmapFont::name)
                         .accessor("size", &BitmapFont::size)
                         .accessor("lineHeight", &BitmapFont::lineHeight,
                                   &BitmapFont::setLineHeight)
                         .accessor("baseline", &BitmapFont::baseline)
                         .accessor("smoothing", &BitmapFont::smoothing, &BitmapFont::setSmoothing))

namespace {

// Attributes of the first child element `element` of `parent`; "" when either is missing.
std::string attributeOf(const runtime::XML& parent, const char* element, const char* name) {
  const Ref<runtime::XMLList> list = parent.elements(element);
  return list->length() == 0 ? std::string() : list->at(0)->attribute(name);
}

// Text that is not a number, including a missing attribute, gives 0.
int integerOf(const std::string& text) {
  const double value = runtime::parseInt(text, 10);
  return std::isnan(value) ? 0 : runtime::Value(value).toInt32();
}

}  // namespace

BitmapFont::BitmapFont(Ref<textures::Texture> texture, Ref<runtime::XML> fontXml) {
  // The built-in font stands in only when both arguments are null. A texture without XML makes a
  // font with no glyphs, to be filled through `addChar`.
  if (!texture && !fontXml) {
    texture = MiniBitmapFont::texture();
    fontXml = MiniBitmapFont::xml();
  }
  texture_ = texture;
  // Must exist before the XML is parsed, because parsing may call `setSmoothing`, which writes to
  // this image.
  helperImage_ = runtime::make<display::Image>(texture_);
  if (fontXml) parseFontXml(*fontXml);
}

BitmapFont::~BitmapFont() = default;

void BitmapFont::dispose() {
  if (texture_) texture_->dispose();
}

void BitmapFont::parseFontXml(const runtime::XML& fontXml) {
  const double scale = texture_->scale();
  const Ref<Rectangle> frame = texture_->frame();
  // The XML counts in texture pixels; dividing by the texture's scale gives units. A size of 32 on
  // a texture of scale 2 becomes 16.
  auto number = [scale](const std::string& text) { return runtime::parseFloat(text) / scale; };
  name_ = attributeOf(fontXml, "info", "face");
  size_ = number(attributeOf(fontXml, "info", "size"));
  lineHeight_ = number(attributeOf(fontXml, "common", "lineHeight"));
  baseline_ = number(attributeOf(fontXml, "common", "base"));
  if (attributeOf(fontXml, "info", "smooth") == "0") setSmoothing(textures::TextureSmoothing::NONE);
  if (size_ <= 0) {
    runtime::traceLine("[Engine] Warning: invalid font size in '" + name_ + "' font.");
    // The size is a divisor in `arrangeChars`, so 0 becomes 16 and a negative size loses its sign,
    // -24 becoming 24.
    size_ = size_ == 0.0 ? 16.0 : std::fabs(size_);
  }
  auto each = [&](const char* listName, const char* itemName, auto&& visit) {
    const Ref<runtime::XMLList> lists = fontXml.elements(listName);
    if (lists->length() == 0) return;
    const Ref<runtime::XMLList> items = lists->at(0)->elements(itemName);
    for (uint32_t i = 0; i < items->length(); ++i) visit(*items->at(i));
  };
  each("chars", "char", [&](const runtime::XML& c) {
    const int id = integerOf(c.attribute("id"));
    // The texture's frame origin shifts the XML positions: with a frame x of -2, a glyph listed at
    // 10 is cut out at 8.
    auto region = runtime::make<Rectangle>(
        number(c.attribute("x")) + frame->x, number(c.attribute("y")) + frame->y,
        number(c.attribute("width")), number(c.attribute("height")));
    addChar(id, runtime::make<BitmapChar>(id, textures::Texture::fromTexture(texture_, region),
                                          number(c.attribute("xoffset")),
                                          number(c.attribute("yoffset")),
                                          number(c.attribute("xadvance"))));
  });
  // Runs after the glyphs are added, since each amount is stored in the second glyph of its pair
  // under the first one's code. Pairs whose second glyph is absent are skipped.
  each("kernings", "kerning", [&](const runtime::XML& k) {
    const int second = integerOf(k.attribute("second"));
    if (BitmapChar* target = getChar(second)) {
      target->addKerning(integerOf(k.attribute("first")), number(k.attribute("amount")));
    }
  });
}

BitmapChar* BitmapFont::getChar(int charID) const {
  const auto it = chars_.find(charID);
  return it == chars_.end() ? nullptr : it->second.get();
}

void BitmapFont::addChar(int charID, const Ref<BitmapChar>& bitmapChar) {
  chars_[charID] = bitmapChar;
}

Ref<display::Sprite> BitmapFont::createSprite(double width, double height, const std::string& text,
                                              double fontSize, uint32_t color,
                                              const std::string& hAlign, const std::string& vAlign,
                                              bool autoScale, bool kerning) {
  auto sprite = runtime::make<display::Sprite>();
  for (const CharLocation& location :
       arrangeChars(width, height, text, fontSize, hAlign, vAlign, autoScale, kerning)) {
    Ref<display::Image> image = location.bitmapChar->createImage();
    image->setX(location.x);
    image->setY(location.y);
    image->setScaleY(location.scale);
    image->setScaleX(location.scale);
    image->setColor(color);
    sprite->addChild(image.get());
  }
  return sprite;
}

void BitmapFont::fillQuadBatch(display::QuadBatch& quadBatch, double width, double height,
                               const std::string& text, double fontSize, uint32_t color,
                               const std::string& hAlign, const std::string& vAlign, bool autoScale,
                               bool kerning) {
  const std::vector<CharLocation>& locations =
      arrangeChars(width, height, text, fontSize, hAlign, vAlign, autoScale, kerning);
  display::Image& image = *helperImage_;
  image.setColor(color);
  // Checked before the loop, so a text that is too long leaves the batch untouched.
  if (locations.size() > static_cast<size_t>(MAX_GLYPHS)) {
    runtime::raise<runtime::ArgumentError>("Bitmap Font text is limited to 8192 characters.");
  }
  for (const CharLocation& location : locations) {
    image.setTexture(location.bitmapChar->texture());
    // The one helper image still has the previous glyph's size after a texture change.
    image.readjustSize();
    image.setX(location.x);
    image.setY(location.y);
    image.setScaleY(location.scale);
    image.setScaleX(location.scale);
    quadBatch.addImage(image);
  }
}

// Returns true when the whole text fits. On false, the lines placed so far stay usable, and
// `currentY` is the top of the last one in either case.
bool BitmapFont::placeChars(const std::u16string& text, double containerWidth,
                            double containerHeight, bool kerning, double& currentY) {
  numLines_ = 0;
  currentY = 0;
  if (lineHeight_ > containerHeight) return false;
  // Line storage is kept between layouts and `numLines_` tells how many entries are current.
  // Growing the vector can move its elements, so pointers to earlier lines must not be used
  // afterwards.
  auto newLine = [&]() -> Line& {
    if (static_cast<int>(lines_.size()) == numLines_) lines_.emplace_back();
    Line& line = lines_[numLines_++];
    line.clear();
    return line;
  };
  Line* line = &newLine();
  int lastWhiteSpace = -1, lastCharID = -1;
  double currentX = 0;
  const int numChars = static_cast<int>(text.size());
  for (int i = 0; i < numChars; ++i) {
    bool lineFull = false;
    // A UTF-16 unit, so a character beyond U+FFFF is looked up as two separate codes.
    const int charID = text[i];
    BitmapChar* bitmapChar = getChar(charID);
    if (charID == CHAR_NEWLINE || charID == CHAR_CARRIAGE_RETURN) {
      lineFull = true;
    } else if (!bitmapChar) {
      runtime::traceLine("[Engine] Missing character: " + std::to_string(charID));
    } else {
      if (charID == CHAR_SPACE || charID == CHAR_TAB) lastWhiteSpace = i;
      if (kerning) currentX += bitmapChar->getKerning(lastCharID);
      // The scale is not known to this method; `arrangeChars` supplies it in the final list.
      const CharLocation location{bitmapChar, NAN, currentX + bitmapChar->xOffset(),
                                  currentY + bitmapChar->yOffset()};
      line->push_back(location);
      currentX += bitmapChar->xAdvance();
      lastCharID = charID;
      if (location.x + bitmapChar->width() > containerWidth) {
        // The overflowing word moves to the next line whole; a word without a blank before it
        // breaks before the overflowing glyph.
        const int n = lastWhiteSpace == -1 ? 1 : i - lastWhiteSpace;
        // In "ab cde" with an overflow at index 5 and the blank at 2, three glyphs are removed and
        // i returns to 2, so the next line starts at "c".
        line->resize(line->size() - std::min<size_t>(line->size(), n));
        // Not even one glyph fits the width; going on would retry it forever.
        if (line->empty()) return false;
        i -= n;
        lineFull = true;
      }
    }
    // Tested before a new line is opened, so a line break at the very end adds no empty line.
    if (i == numChars - 1) return true;
    if (lineFull) {
      // The blank at which the line broke is dropped, so it does not count in the alignment.
      if (lastWhiteSpace == i && !line->empty()) line->pop_back();
      // The next line's bottom must fit. With a line height of 20 and a container of 50, the
      // second line needs 40 and is opened, the third needs 60 and is refused.
      if (currentY + 2 * lineHeight_ > containerHeight) return false;
      line = &newLine();
      currentX = 0;
      currentY += lineHeight_;
      lastWhiteSpace = -1;
      lastCharID = -1;
    }
  }
  return true;
}

const std::vector<BitmapFont::CharLocation>& BitmapFont::arrangeChars(
    double width, double height, const std::string& text, double fontSize,
    const std::string& hAlign, const std::string& vAlign, bool autoScale, bool kerning) {
  result_.clear();
  if (text.empty()) return result_;
  const std::u16string units = runtime::toUtf16(text);
  // A negative size is a multiple of the font's own: -2 with a native size of 16 gives 32.
  if (fontSize < 0) fontSize *= -size_;
  double scale, containerWidth, containerHeight, currentY;
  // Shrinking the font enlarges the container in font units: at size 8 of a native 16, a width of
  // 100 counts as 200. The loop gives up at size 3 or below and keeps whatever was placed.
  for (;;) {
    scale = fontSize / size_;
    containerWidth = width / scale;
    containerHeight = height / scale;
    const bool finished = placeChars(units, containerWidth, containerHeight, kerning, currentY);
    if (finished || !autoScale || fontSize <= 3) break;
    fontSize -= 1;
  }
  const double bottom = currentY + lineHeight_;
  double yOffset = 0;
  if (vAlign == "bottom")
    yOffset = containerHeight - bottom;
  else if (vAlign == "center")
    yOffset = (containerHeight - bottom) / 2;
  yOffset = std::trunc(yOffset);
  // Bounded by `numLines_`, as the vector may hold leftover lines from a longer text.
  for (int l = 0; l < numLines_; ++l) {
    const Line& line = lines_[l];
    if (line.empty()) continue;
    const CharLocation& last = line.back();
    // The line ends at the last glyph's advance, not its drawn edge: x 50, offset 2 and advance 10
    // give 58, so right alignment in 100 shifts the line by 42.
    const double right = last.x - last.bitmapChar->xOffset() + last.bitmapChar->xAdvance();
    double xOffset = 0;
    if (hAlign == "right")
      xOffset = containerWidth - right;
    else if (hAlign == "center")
      xOffset = (containerWidth - right) / 2;
    xOffset = std::trunc(xOffset);
    for (const CharLocation& location : line) {
      // Glyphs without area, such as blanks, have already moved their neighbours and need no quad.
      if (location.bitmapChar->width() <= 0 || location.bitmapChar->height() <= 0) continue;
      result_.push_back({location.bitmapChar, scale, scale * (location.x + xOffset),
                         scale * (location.y + yOffset)});
    }
  }
  return result_;
}

std::string BitmapFont::smoothing() const {
  return helperImage_->smoothing();
}

// Kept in the helper image alone, so it takes effect in `fillQuadBatch`.
void BitmapFont::setSmoothing(const std::string& value) {
  helperImage_->setSmoothing(value);
}

}  // namespace engine::text
