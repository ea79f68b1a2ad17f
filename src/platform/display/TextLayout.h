#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/FontLibrary.h"

namespace platform::display {

// Lines of one text in one format: broken at line feeds (and carriage returns) and, with word
// wrap, at spaces to fit a width; measured with the font's ascent and descent.
class TextLayout {
 public:
  struct Style {
    std::string font = "Times New Roman";
    double size = 12;
    uint32_t color = 0;
    bool bold = false, italic = false, underline = false, kerning = false;
    std::string align = "left";
    double leading = 0;
  };

  // `wrapWidth` is the room for text; ignored without `wordWrap`.
  TextLayout(const std::string& text, const Style& style, bool wordWrap, double wrapWidth);

  double textWidth() const { return textWidth_; }
  double textHeight() const { return textHeight_; }
  int numLines() const { return static_cast<int>(lines_.size()); }
  // Draws the lines into a box of `boxWidth` whose text area starts at (left, top).
  void draw(cairo_t* cr, double left, double top, double boxWidth) const;

 private:
  struct Line {
    std::string text;
    double width;
  };
  void setFont(cairo_t* cr) const;
  // The glyphs of `s` set from (x, y), kerned when the style asks for it; returns the advance.
  double glyphRun(cairo_t* cr, const std::string& s, double x, double y,
                  std::vector<cairo_glyph_t>* glyphs) const;
  double measure(cairo_t* cr, const std::string& s) const;
  void addParagraph(cairo_t* cr, const std::string& paragraph, bool wordWrap, double wrapWidth);
  void breakWord(cairo_t* cr, const std::string& word, double wrapWidth, std::string& line);

  Style style_;
  FontLibrary::Face face_;
  std::vector<Line> lines_;
  double ascent_ = 0, lineHeight_ = 0;
  double textWidth_ = 0, textHeight_ = 0;
};

}  // namespace platform::display
