/*
 * Holds a text box's string, formats and size, and draws them through a TextLayout. Changes that
 * affect glyphs or line breaks go through textChanged, which drops the cached layout, fits the box
 * and invalidates the object; layout() rebuilds on demand. Two formats are kept: a default that
 * setText copies, and a current one that style() turns into layout settings.
 */
#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/display/TextFieldAutoSize.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"

namespace platform::display {

using runtime::make;
using runtime::Ref;
using runtime::Value;

namespace {

void setRgb(cairo_t* cr, uint32_t rgb) {
  // Unpacks 0xRRGGBB into Cairo's range of 0 to 1: 0xFF8000 gives 1, about 0.5 and 0.
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                       (rgb & 0xff) / 255.0);
}

// Cairo keeps coordinates in 24.8 fixed point: a huge box is clipped to what it can hold.
double drawable(double v) {
  // Signed 24.8 in 32 bits ends near 8.38 million, so 4 million leaves room to spare.
  return std::min(v, 4.0e6);
}

}  // namespace

TextField::TextField()
    : defaultFormat_(
          make<TextFormat>("Times New Roman", 12, 0, false, false, false, "", "", "left", 0)),
      format_(defaultFormat_->clone()) {
  // The TextFormat constructor takes no kerning and leaves it null. format_ was cloned before this
  // point, so both objects need the call.
  defaultFormat_->setKerning(false);
  format_->setKerning(false);
}

void TextField::setText(const std::string& text) {
  text_ = text;
  // Drops whatever setTextFormat changed; appendText keeps it.
  format_ = defaultFormat_->clone();
  textChanged();
}

void TextField::appendText(const std::string& text) {
  text_ += text;
  textChanged();
}

int TextField::length() const {
  return static_cast<int>(runtime::utf16Length(text_));
}

void TextField::setDefaultTextFormat(const Ref<TextFormat>& format) {
  if (!format)
    runtime::raise<runtime::TypeError>("Error #2007: Parameter format must be non-null.", 2007);
  // Reaches the drawn text only at the next setText, because format_ is a separate copy, so no new
  // layout is needed.
  defaultFormat_->merge(*format);
}

void TextField::setTextFormat(const Ref<TextFormat>& format, int beginIndex, int endIndex) {
  if (!format)
    runtime::raise<runtime::TypeError>("Error #2007: Parameter format must be non-null.", 2007);
  // The default of -1 passes, since a negative endIndex skips the order test. For a text of length
  // 5, (2, 5) passes, while (4, 2) and (0, 6) raise.
  if (beginIndex > length() || endIndex > length() || (endIndex >= 0 && beginIndex > endIndex)) {
    runtime::raise<runtime::RangeError>("Error #2006: The supplied index is out of bounds.", 2006);
  }
  format_->merge(*format);
  textChanged();
}

uint32_t TextField::textColor() const {
  return format_->color().toUint32();
}

void TextField::setTextColor(uint32_t color) {
  // Both formats take the color, so it outlasts the next setText.
  format_->setColor(color);
  defaultFormat_->setColor(color);
  textChanged();
}

void TextField::setAutoSize(const std::string& mode) {
  if (mode != TextFieldAutoSize::NONE && mode != TextFieldAutoSize::LEFT &&
      mode != TextFieldAutoSize::CENTER && mode != TextFieldAutoSize::RIGHT) {
    runtime::raise<runtime::ArgumentError>(
        "Error #2008: Parameter autoSize must be one of the accepted values.", 2008);
  }
  autoSize_ = mode;
  textChanged();
}

void TextField::setWordWrap(bool v) {
  wordWrap_ = v;
  textChanged();
}

void TextField::setBackground(bool v) {
  background_ = v;
  invalidate();
}

void TextField::setBackgroundColor(uint32_t v) {
  backgroundColor_ = v & 0xFFFFFF;
  invalidate();
}

void TextField::setBorder(bool v) {
  border_ = v;
  invalidate();
}

void TextField::setBorderColor(uint32_t v) {
  borderColor_ = v & 0xFFFFFF;
  invalidate();
}

void TextField::setWidth(double v) {
  // Written this way to refuse NaN along with negatives, as any comparison with NaN is false.
  if (!(v >= 0)) return;
  width_ = v;
  // With auto-size on and no word wrap, this replaces the width just set by the width of the text.
  textChanged();
}

void TextField::setHeight(double v) {
  if (!(v >= 0)) return;
  height_ = v;
  textChanged();
}

TextLayout::Style TextField::style() const {
  TextLayout::Style s;
  const TextFormat& f = *format_;
  // A null field leaves the default of Style in place.
  if (!f.font().isNull()) s.font = f.font().toString();
  // With 0.0 as the first argument, std::max turns NaN into 0 as well as negative sizes.
  if (!f.size().isNull()) s.size = std::max(0.0, f.size().toNumber());
  if (!f.color().isNull()) s.color = f.color().toUint32();
  s.bold = f.bold().toBoolean();
  s.italic = f.italic().toBoolean();
  s.underline = f.underline().toBoolean();
  s.kerning = f.kerning().toBoolean();
  if (!f.align().isNull()) s.align = f.align().toString();
  if (!f.leading().isNull()) s.leading = f.leading().toNumber();
  return s;
}

const TextLayout& TextField::layout() const {
  // Built on the first request after a change, from const methods too, which is why layout_ is
  // mutable. A box 100 wide wraps at 96. The returned reference lasts until the next textChanged.
  if (!layout_) layout_.emplace(text_, style(), wordWrap_, width_ - 2 * GUTTER);
  return *layout_;
}

void TextField::textChanged() {
  // The reset must come first: applyAutoSize measures through layout() and would otherwise fit the
  // box to the old text.
  layout_.reset();
  applyAutoSize();
  invalidate();
}

void TextField::applyAutoSize() {
  if (autoSize_ == TextFieldAutoSize::NONE) return;
  height_ = textHeight() + 2 * GUTTER;
  if (wordWrap_) return;  // a wrapping field keeps its width and grows downwards
  double newWidth = textWidth() + 2 * GUTTER;
  // Moves x so that the chosen edge or the middle stays put. Going from a width of 100 to 60
  // shifts a right-aligned box by 40 and a centered one by 20; a growing box shifts the other way.
  double shift = autoSize_ == TextFieldAutoSize::CENTER  ? (width_ - newWidth) / 2
                 : autoSize_ == TextFieldAutoSize::RIGHT ? width_ - newWidth
                                                         : 0;
  // The cached layout was built for the old width but still holds, since lines that do not wrap
  // ignore it.
  width_ = newWidth;
  if (shift != 0) setX(x() + shift);
}

void TextField::renderContent(cairo_t* cr) const {
  double w = drawable(width_), h = drawable(height_);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  if (background_) {
    setRgb(cr, backgroundColor_);
    cairo_paint(cr);
  }
  layout().draw(cr, GUTTER, GUTTER, w);
  cairo_restore(cr);
  // Drawn after the restore, outside the clip. The half-pixel inset puts the 1-unit line just
  // inside the box: at a width of 100 it runs from 0.5 to 99.5 and covers 0 to 100.
  if (border_) {
    setRgb(cr, borderColor_);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, w - 1), std::max(0.0, h - 1));
    cairo_stroke(cr);
  }
}

bool TextField::contentExtents(double& x0, double& y0, double& x1, double& y1) const {
  x0 = y0 = 0;
  x1 = width_;
  y1 = height_;
  return true;
}

bool TextField::contentContains(double x, double y, bool) const {
  // The whole box counts, even where nothing is drawn. The right and bottom edges are outside, so
  // a box 100 wide takes x from 0 up to but not including 100.
  return x >= 0 && y >= 0 && x < width_ && y < height_;
}

RUNTIME_DEFINE_CLASS(
    TextField, "platform.display::TextField",
    c.base<InteractiveObject>()
        .factory<>()
        .accessor("text", &TextField::text, &TextField::setText)
        .accessor("length", &TextField::length)
        .accessor("defaultTextFormat", &TextField::defaultTextFormat,
                  &TextField::setDefaultTextFormat)
        .accessor("textColor", &TextField::textColor, &TextField::setTextColor)
        .accessor("autoSize", &TextField::autoSize, &TextField::setAutoSize)
        .accessor("wordWrap", &TextField::wordWrap, &TextField::setWordWrap)
        .accessor("multiline", &TextField::multiline, &TextField::setMultiline)
        .accessor("background", &TextField::background, &TextField::setBackground)
        .accessor("backgroundColor", &TextField::backgroundColor, &TextField::setBackgroundColor)
        .accessor("border", &TextField::border, &TextField::setBorder)
        .accessor("borderColor", &TextField::borderColor, &TextField::setBorderColor)
        .accessor("embedFonts", &TextField::embedFonts, &TextField::setEmbedFonts)
        .accessor("antiAliasType", &TextField::antiAliasType, &TextField::setAntiAliasType)
        .accessor("selectable", &TextField::selectable, &TextField::setSelectable)
        .accessor("textWidth", &TextField::textWidth)
        .accessor("textHeight", &TextField::textHeight)
        .accessor("numLines", &TextField::numLines)
        .method("appendText", &TextField::appendText)
        .method("setTextFormat", &TextField::setTextFormat)
        .method("getTextFormat", &TextField::getTextFormat))

}  // namespace platform::display
