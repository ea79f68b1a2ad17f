#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/display/InteractiveObject.h"
#include "platform/display/TextFormat.h"
#include "platform/display/TextLayout.h"

namespace platform::display {

// A box of text drawn with Cairo and FreeType: one format for the whole text, lines broken at
// line feeds and (with word wrap) at spaces, a 2-pixel gutter on every side. Setting width or
// height resizes the box rather than scaling it.
class TextField : public InteractiveObject {
  RUNTIME_CLASS
 public:
  static constexpr double GUTTER = 2;

  TextField();

  const std::string& text() const { return text_; }
  // Also applies the default format to the whole text.
  void setText(const std::string& text);
  void appendText(const std::string& text);
  // The number of UTF-16 units of the text.
  int length() const;

  runtime::Ref<TextFormat> defaultTextFormat() const { return defaultFormat_->clone(); }
  void setDefaultTextFormat(const runtime::Ref<TextFormat>& format);
  // Formats the whole text (a range is checked, then the format covers all of it).
  void setTextFormat(const runtime::Ref<TextFormat>& format, int beginIndex = -1,
                     int endIndex = -1);
  runtime::Ref<TextFormat> getTextFormat() const { return format_->clone(); }
  uint32_t textColor() const;
  void setTextColor(uint32_t color);

  // A TextFieldAutoSize value; anything else raises ArgumentError 2008.
  const std::string& autoSize() const { return autoSize_; }
  void setAutoSize(const std::string& mode);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool v);
  bool multiline() const { return multiline_; }
  void setMultiline(bool v) { multiline_ = v; }
  bool background() const { return background_; }
  void setBackground(bool v);
  uint32_t backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(uint32_t v);
  bool border() const { return border_; }
  void setBorder(bool v);
  uint32_t borderColor() const { return borderColor_; }
  void setBorderColor(uint32_t v);
  // Accepted for compatibility: every font here is a device font drawn the same way.
  bool embedFonts() const { return embedFonts_; }
  void setEmbedFonts(bool v) { embedFonts_ = v; }
  const std::string& antiAliasType() const { return antiAliasType_; }
  void setAntiAliasType(std::string v) { antiAliasType_ = std::move(v); }
  bool selectable() const { return selectable_; }
  void setSelectable(bool v) { selectable_ = v; }

  // Size of the text itself, without the gutter.
  double textWidth() const { return layout().textWidth(); }
  double textHeight() const { return layout().textHeight(); }
  int numLines() const { return layout().numLines(); }

  void setWidth(double v) override;
  void setHeight(double v) override;

  void renderContent(cairo_t* cr) const override;
  bool contentExtents(double& x0, double& y0, double& x1, double& y1) const override;
  bool contentContains(double x, double y, bool shapeFlag) const override;

 private:
  TextLayout::Style style() const;
  const TextLayout& layout() const;
  void textChanged();
  void applyAutoSize();

  std::string text_;
  runtime::Ref<TextFormat> defaultFormat_;
  runtime::Ref<TextFormat> format_;
  double width_ = 100, height_ = 100;
  std::string autoSize_ = "none";
  bool wordWrap_ = false, multiline_ = false;
  bool background_ = false, border_ = false;
  uint32_t backgroundColor_ = 0xFFFFFF, borderColor_ = 0;
  bool embedFonts_ = false, selectable_ = true;
  std::string antiAliasType_ = "normal";
  mutable std::optional<TextLayout> layout_;
};

}  // namespace platform::display
