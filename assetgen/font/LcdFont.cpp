/*
 * Draws a seven-segment font with cairo and describes it in XML. The constructor fills the glyph
 * table and gives each glyph its place on the page. page() and xml() then both read that table, so
 * pixels and rectangles agree as long as the places are set only there. drawGlyph() turns a
 * glyph's segment letters into one path in the glyph's own coordinates, slants it and paints it
 * white.
 */
#include "font/LcdFont.h"

#include <pugixml.hpp>

#include <cmath>
#include <numbers>
#include <sstream>

namespace assetgen::font {

namespace {

constexpr int kDigitWidth = 15;          // the 10-wide digit box plus its slant
constexpr int kHeight = LcdFont::kBase;  // glyphs stand on the baseline, cap height = base
constexpr int kGap = 2;                  // between glyphs on the page
constexpr double kThick = 2.6;
constexpr double kSlant = 0.12;

// Segment a..g as a bar from (x0, y0) to (x1, y1) in a 10×18 digit box.
struct Bar {
  char name;
  double x0, y0, x1, y1;
};

// With half the thickness added, the bars span y 0.2 to 19.8, inside the glyph height of 20. The
// ends of neighbouring bars are half a unit apart in x and y, which leaves a thin diagonal slit
// between lit segments.
constexpr Bar kBars[] = {
    {'a', 2, 1.5, 10, 1.5},   {'b', 10.5, 2, 10.5, 9.5}, {'c', 10.5, 10.5, 10.5, 18},
    {'d', 2, 18.5, 10, 18.5}, {'e', 1.5, 10.5, 1.5, 18}, {'f', 1.5, 2, 1.5, 9.5},
    {'g', 2, 10, 10, 10},
};

// A segment with pointed ends, as on a real display.
void bar(cairo_t* cr, const Bar& b) {
  const double h = kThick / 2;
  // The exact comparison works because a horizontal bar has the same literal for both y values in
  // kBars. Each end tapers at 45 degrees over h = 1.3.
  if (b.y0 == b.y1) {
    cairo_move_to(cr, b.x0, b.y0);
    cairo_line_to(cr, b.x0 + h, b.y0 - h);
    cairo_line_to(cr, b.x1 - h, b.y0 - h);
    cairo_line_to(cr, b.x1, b.y0);
    cairo_line_to(cr, b.x1 - h, b.y0 + h);
    cairo_line_to(cr, b.x0 + h, b.y0 + h);
  } else {
    cairo_move_to(cr, b.x0, b.y0);
    cairo_line_to(cr, b.x0 + h, b.y0 + h);
    cairo_line_to(cr, b.x0 + h, b.y1 - h);
    cairo_line_to(cr, b.x0, b.y1);
    cairo_line_to(cr, b.x0 - h, b.y1 - h);
    cairo_line_to(cr, b.x0 - h, b.y0 + h);
  }
  cairo_close_path(cr);
}

void dot(cairo_t* cr, double x, double y) {
  cairo_rectangle(cr, x - kThick / 2, y - kThick / 2, kThick, kThick);
}

}  // namespace

LcdFont::LcdFont() {
  const char* digits[] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                          "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
  // The id is the character code, '0' + d, and digits[d] lists the segments lit for that digit.
  for (int d = 0; d <= 9; ++d) glyphs_.push_back({'0' + d, digits[d], kDigitWidth});
  glyphs_.push_back({' ', "", 6});
  glyphs_.push_back({'.', ".", 4});
  glyphs_.push_back({',', ",", 4});
  glyphs_.push_back({'\'', "'", 4});
  glyphs_.push_back({':', ":", 4});
  glyphs_.push_back({'-', "g", kDigitWidth});
  glyphs_.push_back({'C', "adef", kDigitWidth});
  glyphs_.push_back({'F', "aefg", kDigitWidth});
  glyphs_.push_back({0xB0, "o", 8});  // degree sign
  // Lay the glyphs out in rows on the page.
  int x = 1, y = 1;
  for (Glyph& g : glyphs_) {
    // Wraps when the glyph and a 1 px margin no longer fit. 'F' starts at x 237 and ends the first
    // row; the degree sign would need 254 + 8 + 1 = 263 of 256, so it goes to x 1, y 23. A third
    // row would start at 45 and end at 65, beyond the page height of 64.
    if (x + g.width + 1 > pageWidth_) {
      x = 1;
      y += kHeight + kGap;
    }
    g.x = x;
    g.y = y;
    x += g.width + kGap;
  }
}

void LcdFont::drawGlyph(cairo_t* cr, const Glyph& glyph) {
  cairo_save(cr);
  // Slant to the right, pivoting on the baseline.
  cairo_matrix_t slant;
  // Gives x' = x + 0.12 * (20 - y): the baseline at y 20 stays put and the top at y 0 moves 2.4 to
  // the right.
  cairo_matrix_init(&slant, 1, 0, -kSlant, 1, kSlant * kHeight, 0);
  cairo_transform(cr, &slant);
  const double mid = glyph.width / 2.0;
  for (char s : glyph.segments) {
    switch (s) {
      case '.':
        dot(cr, mid, kHeight - 1.5);
        break;
      case ',':
        dot(cr, mid, kHeight - 1.5);
        cairo_rectangle(cr, mid - 0.3, kHeight - 1.5, 1.3, 2.5);
        break;
      case '\'':
        cairo_rectangle(cr, mid - kThick / 2, 1, kThick, 6);
        break;
      case ':':
        dot(cr, mid, 6);
        dot(cr, mid, 14);
        break;
      case 'o':
        // Starts a separate sub-path, as cairo_arc would otherwise draw a line from any current
        // point to the start of the circle.
        cairo_new_sub_path(cr);
        cairo_arc(cr, mid, 4.5, 3, 0, 2 * std::numbers::pi);
        break;
      default:
        // Segment letters are looked up by name; one that is not in kBars adds nothing to the
        // path.
        for (const Bar& b : kBars) {
          if (b.name == s) bar(cr, b);
        }
    }
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  // The degree sign is a ring, so its circle is stroked; filling would make it a disc. The space
  // has an empty path, and filling that paints nothing.
  if (glyph.segments == "o") {
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  } else {
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

Picture LcdFont::page() const {
  // The painter keeps a pointer to this font, so the font must outlive any drawing of the picture.
  return {kName, pageWidth_, pageHeight_, [this](cairo_t* cr, int, int) {
            for (const Glyph& g : glyphs_) {
              cairo_save(cr);
              // Moving to the glyph's place before drawGlyph() slants keeps the slant's pivot on
              // the glyph's own baseline.
              cairo_translate(cr, g.x, g.y);
              drawGlyph(cr, g);
              cairo_restore(cr);
            }
          }};
}

std::string LcdFont::xml() const {
  pugi::xml_document doc;
  pugi::xml_node font = doc.append_child("font");
  pugi::xml_node info = font.append_child("info");
  info.append_attribute("face") = kName;
  info.append_attribute("size") = kSize;
  info.append_attribute("smooth") = 1;
  pugi::xml_node common = font.append_child("common");
  common.append_attribute("lineHeight") = kLineHeight;
  common.append_attribute("base") = kBase;
  common.append_attribute("scaleW") = pageWidth_;
  common.append_attribute("scaleH") = pageHeight_;
  common.append_attribute("pages") = 1;
  pugi::xml_node page = font.append_child("pages").append_child("page");
  page.append_attribute("id") = 0;
  // Must match the name under which the page image is written.
  page.append_attribute("file") = (std::string(kName) + ".png").c_str();
  pugi::xml_node chars = font.append_child("chars");
  chars.append_attribute("count") = glyphs_.size();
  for (const Glyph& g : glyphs_) {
    pugi::xml_node c = chars.append_child("char");
    c.append_attribute("id") = g.id;
    c.append_attribute("x") = g.x;
    c.append_attribute("y") = g.y;
    c.append_attribute("width") = g.width;
    c.append_attribute("height") = kHeight;
    c.append_attribute("xoffset") = 0;
    c.append_attribute("yoffset") = kBase - kHeight;
    // One pixel more than the width separates neighbours in text: a digit 15 wide advances 16.
    c.append_attribute("xadvance") = g.width + 1;
    c.append_attribute("page") = 0;
  }
  std::ostringstream out;
  doc.save(out, "  ");
  return out.str();
}

}  // namespace assetgen::font
