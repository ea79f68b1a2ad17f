#include "platform/display/TextLayout.h"

#include <algorithm>

#include "platform/display/FontLibrary.h"

namespace platform::display {

namespace {

// Byte length of the UTF-8 sequence that starts with `c`.
size_t sequenceLength(unsigned char c) {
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
    : style_(style) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  setFont(cr);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  ascent_ = fe.ascent;
  lineHeight_ = fe.ascent + fe.descent + style_.leading;
  if (!text.empty()) {
    size_t start = 0;
    while (true) {
      size_t end = text.find_first_of("\r\n", start);
      addParagraph(cr, text.substr(start, end - start), wordWrap, wrapWidth);
      if (end == std::string::npos) break;
      start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  for (const Line& l : lines_) textWidth_ = std::max(textWidth_, l.width);
  if (!lines_.empty()) textHeight_ = lines_.size() * lineHeight_ - style_.leading;
}

void TextLayout::setFont(cairo_t* cr) const {
  FontLibrary::Face face = FontLibrary::face(style_.font, style_.bold, style_.italic);
  cairo_set_font_face(cr, face.face);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, style_.size, style_.size);
  if (face.synthesizeItalic) m.xy = -0.2 * style_.size;
  cairo_set_font_matrix(cr, &m);
}

double TextLayout::measure(cairo_t* cr, const std::string& s) const {
  if (s.empty()) return 0;
  cairo_text_extents_t te;
  cairo_text_extents(cr, s.c_str(), &te);
  return te.x_advance;
}

void TextLayout::addParagraph(cairo_t* cr, const std::string& paragraph, bool wordWrap,
                              double wrapWidth) {
  if (!wordWrap) {
    lines_.push_back(Line{paragraph, measure(cr, paragraph)});
    return;
  }
  std::string line;
  for (const std::string& token : tokens(paragraph)) {
    std::string candidate = line + token;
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
  lines_.push_back(Line{trimRight(line), measure(cr, trimRight(line))});
}

void TextLayout::breakWord(cairo_t* cr, const std::string& word, double wrapWidth,
                           std::string& line) {
  // A word wider than the room is cut between characters; each line keeps at least one.
  for (size_t i = 0; i < word.size();) {
    size_t n = sequenceLength(static_cast<unsigned char>(word[i]));
    std::string next = word.substr(i, n);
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
  double room = boxWidth - 2 * left;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    double x = left;
    if (style_.align == "center")
      x += (room - l.width) / 2;
    else if (style_.align == "right")
      x += room - l.width;
    double baseline = top + ascent_ + i * lineHeight_;
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, l.text.c_str());
    if (style_.underline && l.width > 0) {
      double thickness = std::max(1.0, style_.size / 14);
      cairo_rectangle(cr, x, baseline + thickness, l.width, thickness);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace platform::display
