#pragma once

#include <string>
#include <vector>

#include "core/Picture.h"

namespace assetgen::font {

// The bitmap font "LCD": slanted seven-segment glyphs like a digital thermometer's display,
// white so the text colour tints them. One page image plus the engine's font XML.
class LcdFont {
 public:
  static constexpr const char* kName = "LCD";
  static constexpr int kSize = 20;
  static constexpr int kLineHeight = 24;
  static constexpr int kBase = 20;

  LcdFont();

  Picture page() const;
  // The font XML naming the page "LCD.png".
  std::string xml() const;

 private:
  struct Glyph {
    int id;
    std::string segments;  // lit segments a..g, and the marks "." "," "'" ":" "o"
    int width;
    int x = 0, y = 0;  // place on the page
  };

  static void drawGlyph(cairo_t* cr, const Glyph& glyph);

  std::vector<Glyph> glyphs_;
  int pageWidth_ = 256;
  int pageHeight_ = 64;
};

}  // namespace assetgen::font
