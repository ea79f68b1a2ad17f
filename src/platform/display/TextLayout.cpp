/*
 * Breaks text into measured lines with Cairo and draws them later. The constructor splits the text
 * into paragraphs, addParagraph fills lines word by word, and breakWord takes over a word that
 * does not fit. glyphRun serves both measuring and drawing, so widths and drawn glyphs agree. draw
 * only reads the lines and metrics worked out at construction.
 */
#include "platform/display/TextLayout.h"

#include <algorithm>

#include "platform/display/FontLibrary.h"

namespace platform::display {

namespace {

// Byte length of the UTF-8 sequence that starts with `c`.
size_t sequenceLength(unsigned char c) {
  // The lead byte gives the length: 0xC3 means 2, 0xE2 means 3. A stray continuation byte counts
  // as 1, so breakWord still moves forward.
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Words with the spaces that follow them.
std::vector<std::string> tokens(const std::string& paragraph) {
  // "a  bc d" gives "a  ", "bc " and "d"; joined again, the tokens are the paragraph unchanged. An
  // empty paragraph gives none.
  std::vector<std::string> out;
  size_t i = 0;
  while (i < paragraph.size()) {
    size_t end = paragraph.find(' ', i);
    end = end == std::string::npos ? paragraph.size() : paragraph.find_first_not_of(' ', end);
    if (end == std::string::npos) end = paragraph.size();
    out.push_back(paragraph.substr(i, end - i));
    i = end;
  }
  return out;
}

}  // namespace

TextLayout::TextLayout(const std::string& text, const Style& style, bool wordWrap, double wrapWidth)
    : style_(style), face_(FontLibrary::face(style.font, style.bold, style.italic)) {
  // One pixel is enough, as this context only measures.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  setFont(cr);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  ascent_ = fe.ascent;
  lineHeight_ = fe.ascent + fe.descent + style_.leading;
  // Empty text has no lines and no height, but "a\n" has two lines, the second one empty.
  if (!text.empty()) {
    size_t start = 0;
    while (true) {
      size_t end = text.find_first_of("\r\n", start);
      // At the last paragraph end is npos; the count is then huge and substr stops at the end of
      // the text.
      addParagraph(cr, text.substr(start, end - start), wordWrap, wrapWidth);
      if (end == std::string::npos) break;
      start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  for (const Line& l : lines_) textWidth_ = std::max(textWidth_, l.width);
  // Leading lies between lines, not after the last. Three lines of 14 with a leading of 2 give 3 *
  // 16 - 2 = 46.
  if (!lines_.empty()) textHeight_ = lines_.size() * lineHeight_ - style_.leading;
}

void TextLayout::setFont(cairo_t* cr) const {
  cairo_set_font_face(cr, face_.face);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, style_.size, style_.size);
  // Cairo's y axis points down, so the negative shear leans glyphs right: a point one em above the
  // baseline moves 0.2 em.
  if (face_.synthesizeItalic) m.xy = -0.2 * style_.size;
  cairo_set_font_matrix(cr, &m);
}

double TextLayout::glyphRun(cairo_t* cr, const std::string& s, double x, double y,
                            std::vector<cairo_glyph_t>* glyphs) const {
  if (s.empty()) return 0;
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  cairo_glyph_t* run = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(font, x, y, s.data(), static_cast<int>(s.size()), &run,
                                       &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS) {
    return 0;  // text that is not UTF-8 draws nothing
  }
  cairo_text_extents_t te;
  cairo_scaled_font_glyph_extents(font, run, count, &te);
  double shift = 0;
  // The shift adds up because each pair moves all later glyphs: pairs of -1 and -2 move the second
  // glyph by -1 and the third by -3.
  for (int i = 1; style_.kerning && i < count; ++i) {
    shift += FontLibrary::kerning(face_, run[i - 1].index, run[i].index) * style_.size;
    run[i].x += shift;
  }
  if (glyphs) glyphs->assign(run, run + count);
  cairo_glyph_free(run);
  // The extents were taken before kerning, so the total shift is added.
  return te.x_advance + shift;
}

double TextLayout::measure(cairo_t* cr, const std::string& s) const {
  return glyphRun(cr, s, 0, 0, nullptr);
}

void TextLayout::addParagraph(cairo_t* cr, const std::string& paragraph, bool wordWrap,
                              double wrapWidth) {
  if (!wordWrap) {
    // An unwrapped line keeps its trailing spaces, and they count in its width.
    lines_.push_back(Line{paragraph, measure(cr, paragraph)});
    return;
  }
  std::string line;
  for (const std::string& token : tokens(paragraph)) {
    std::string candidate = line + token;
    // Trailing spaces are left out of the test, so a word that fits is not pushed down by the
    // space after it.
    if (measure(cr, trimRight(candidate)) <= wrapWidth) {
      line = candidate;
      continue;
    }
    if (!line.empty()) {
      lines_.push_back(Line{trimRight(line), measure(cr, trimRight(line))});
      line.clear();
    }
    breakWord(cr, token, wrapWidth, line);
  }
  // Runs for an empty paragraph too, so a blank line keeps its height.
  lines_.push_back(Line{trimRight(line), measure(cr, trimRight(line))});
}

void TextLayout::breakWord(cairo_t* cr, const std::string& word, double wrapWidth,
                           std::string& line) {
  // A word wider than the room is cut between characters; each line keeps at least one.
  for (size_t i = 0; i < word.size();) {
    size_t n = sequenceLength(static_cast<unsigned char>(word[i]));
    std::string next = word.substr(i, n);
    // Spaces do not force a cut; they may hang past the edge and are trimmed later. At 10 per
    // character and room for 50, "abcdefg" stores "abcde" and leaves "fg" in line, where the next
    // word can join it.
    if (!line.empty() && next != " " && measure(cr, trimRight(line + next)) > wrapWidth) {
      lines_.push_back(Line{trimRight(line), measure(cr, trimRight(line))});
      line.clear();
    }
    line += next;
    i += n;
  }
}

void TextLayout::draw(cairo_t* cr, double left, double top, double boxWidth) const {
  cairo_save(cr);
  setFont(cr);
  cairo_set_source_rgb(cr, ((style_.color >> 16) & 0xff) / 255.0,
                       ((style_.color >> 8) & 0xff) / 255.0, (style_.color & 0xff) / 255.0);
  // The left margin is taken off both sides: a box of 100 with a margin of 2 has room for 96.
  double room = boxWidth - 2 * left;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    double x = left;
    if (style_.align == "center")
      x += (room - l.width) / 2;
    else if (style_.align == "right")
      x += room - l.width;
    double baseline = top + ascent_ + i * lineHeight_;
    std::vector<cairo_glyph_t> glyphs;
    glyphRun(cr, l.text, x, baseline, &glyphs);
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    if (style_.underline && l.width > 0) {
      // Grows with the font but stays at least 1: size 12 gives 1, size 28 gives 2.
      double thickness = std::max(1.0, style_.size / 14);
      cairo_rectangle(cr, x, baseline + thickness, l.width, thickness);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace platform::display
